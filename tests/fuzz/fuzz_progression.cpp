// A progression file (.pro) of any bytes: every record read is written back
// byte for byte (the efficiency as the writer clamps it), and the chart
// draws the pupil's records whatever values they hold.
#include "tests/fuzz/commun.h"

#include "app/etat.h"
#include "pupils/magasin.h"
#include "pupils/progression.h"

#include <QApplication>

#include <memory>

using namespace tav;
using namespace tav::magasin;

namespace {

const QString kGroupe = QStringLiteral("cm1.tav");
const QString kProgression = QStringLiteral("cm1.pro");

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    const QByteArray octets = fuzz::octets(donnees, taille);
    fuzz::seul(kProgression, octets);
    const QByteArray contenu = fuzz::enregistrements(octets, kLongueurProgression);
    const qint64 n = contenu.size() / kLongueurProgression;

    QList<FicheProgression> fiches;
    FUZZ_VERIFIER(lireProgression(fuzz::dossier(), kGroupe, fiches).ok());
    FUZZ_EGAUX(qint64(fiches.size()), n);
    for (qsizetype i = 0; i < fiches.size(); ++i) {
        QByteArray attendu = contenu.mid(i * kLongueurProgression, kLongueurProgression);
        const qint32 borne = qBound<qint32>(0, fiches.at(i).efficacite, 300);
        for (int k = 0; k < 4; ++k)
            attendu[20 + k] = static_cast<char>((static_cast<quint32>(borne) >> (8 * k)) & 0xFF);
        FUZZ_EGAUX(encoderProgression(fiches.at(i)), attendu);
    }
    FUZZ_EGAUX(fuzz::lire(kProgression), octets);

    // The chart of the first record's pupil in this group (his records are
    // those whose group field names cm1.tav).
    if (fiches.isEmpty())
        return 0;
    g.fiche_eleve.nom = fiches.first().nom;
    g.fichier_groupe = kGroupe;
    const auto w = std::make_unique<WProgression>();
    FUZZ_VERIFIER(w->lecture().ok());
    w->grab();
    return 0;
}
