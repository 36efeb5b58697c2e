// Busy flags (flags/*.flg) for any pupil name of a group file, any group
// name and any stale flag left in the folder: the flag's file stays in the
// flags folder, a stale flag is taken over (a file longer than a flag is
// refused and left as it is), a held one is refused to another holder and
// never purged, and a released one is gone.
#include "tests/fuzz/commun.h"

#include "pupils/magasin.h"
#include "runtime/cp1252.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

#include <fuzzer/FuzzedDataProvider.h>

using namespace tav::magasin;

namespace {

QString texte(const std::string& s) { return rt::decoder1252(QByteArray(s.data(), static_cast<qsizetype>(s.size()))); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    FuzzedDataProvider entree(donnees, taille);
    // A name as a group file holds it, a group name as a folder shows it.
    const QString nom = nom20(texte(entree.ConsumeRandomLengthString(20)));
    const QString groupe = texte(entree.ConsumeRandomLengthString(20)) + QStringLiteral(".tav");
    const std::string ancien = entree.ConsumeRemainingBytesAsString();

    fuzz::vider();
    const QString dossier = fuzz::dossier();
    QDir().mkpath(dossier + QStringLiteral("flags"));

    Drapeau d(dossier);
    if (!nomFichierGroupeValide(groupe)) {
        FUZZ_VERIFIER(d.prendre(nom, groupe) == Prise::Erreur);
        return 0;
    }
    const QString relatif = nomDrapeau(nom, groupe);
    FUZZ_VERIFIER(relatif.startsWith(QStringLiteral("flags/")));
    FUZZ_VERIFIER(!relatif.mid(6).contains(u'/'));
    const QString chemin = dossier + relatif;

    // A flag left by a station that died.
    const QByteArray perime(ancien.data(), static_cast<qsizetype>(ancien.size()));
    fuzz::ecrire(relatif, perime);
    Resultat erreur;
    if (perime.size() > kTailleDrapeauMax) {
        FUZZ_EGAUX(int(d.prendre(nom, groupe, &erreur)), int(Prise::Erreur));
        FUZZ_EGAUX(erreur.erreur, EFBIG);
        FUZZ_EGAUX(fuzz::lire(relatif), perime);
        FUZZ_EGAUX(Drapeau::purger(dossier), 1);
        FUZZ_VERIFIER(!QFileInfo::exists(chemin));
        return 0;
    }
    FUZZ_EGAUX(int(d.prendre(nom, groupe, &erreur)), int(Prise::Prise));
    FUZZ_EGAUX(d.cheminTenu(), chemin);
    FUZZ_EGAUX(QFileInfo(chemin).absolutePath(), dossier + QStringLiteral("flags"));
    FUZZ_VERIFIER(QFileInfo(chemin).size() >= 40);
    FUZZ_VERIFIER(Drapeau::compter(dossier, groupe) >= 1);

    Drapeau autre(dossier);
    FUZZ_EGAUX(int(autre.prendre(nom, groupe)), int(Prise::Refusee));
    FUZZ_EGAUX(Drapeau::purger(dossier), 0);
    FUZZ_VERIFIER(QFileInfo::exists(chemin));

    d.liberer();
    FUZZ_VERIFIER(!d.tenu());
    FUZZ_VERIFIER(!QFileInfo::exists(chemin));
    FUZZ_EGAUX(int(autre.prendre(nom, groupe)), int(Prise::Prise));
    autre.liberer();

    // A stale flag nobody holds goes with the purge.
    fuzz::ecrire(relatif, perime);
    FUZZ_EGAUX(Drapeau::purger(dossier), 1);
    FUZZ_VERIFIER(!QFileInfo::exists(chemin));
    return 0;
}
