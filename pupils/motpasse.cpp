#include "pupils/motpasse.h"

#include "app/boites.h"
#include "app/etat.h"
#include "app/parametres.h"
#include "app/textes_ui.h"
#include "runtime/attente.h"
#include "runtime/couleurs.h"
#include "runtime/cp1252.h"
#include "runtime/formes.h"
#include "tavoro_config.h"

#include <QRandomGenerator>
#include <algorithm>
#include <limits>
#include <optional>

#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace tav {

MotPasse::MotPasse() : rt::Boite(QString::fromUtf8(NOM))
{
    setAccessibleName(texte(231)); // "Password": no caption shows
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setAttribute(Qt::WA_TransparentForMouseEvents);
    controles.police(controles.ajouter(Label1, rt::Genre::Etiquette, 120, 75, 4170, 360),
                     QStringLiteral("Comic Sans MS"), 12, true);

    saisie_mp = champ_mot_de_passe(this, QStringLiteral("saisie_mp"), QColor(255, 255, 192));
    Label1->setBuddy(saisie_mp); // the field is read by its question
    controles.police(controles.ajouter(saisie_mp, rt::Genre::Texte, 285, 450, 3135, 450),
                     QStringLiteral("MS Sans Serif"), 12, true);

    Commande1 = new QPushButton(QStringLiteral("Ok"), this);
    Commande1->setObjectName(QStringLiteral("Commande1"));
    controles.police(controles.ajouter(Commande1, rt::Genre::Bouton, 3555, 450, 732, 450),
                     QStringLiteral("Comic Sans MS"), 9.75);

    const double f = g.facteur_ecran;
    rt::dimensionner(this, 4590 * f, 1365 * f);
    // The fonts keep their design names; only their sizes follow the screen.
    rt::mettre_a_echelle(controles, f, rt::PolitiquePolice::Aucune, g.police_ecran);
    rt::setFond(this, QColor(192, 192, 0));
    rt::setFond(Commande1, QColor(255, 128, 0));
    rt::centrerSur(this, nullptr);
    Label1->setText(texte(231) + QStringLiteral(" ?")); // "Password ?"

    connect(Commande1, &QPushButton::clicked, this, &MotPasse::valider);
    connect(saisie_mp, &QLineEdit::returnPressed, this, &MotPasse::valider);
}

QLineEdit* champ_mot_de_passe(QWidget* parent, const QString& nom, const QColor& fond)
{
    auto* c = new QLineEdit(parent);
    c->setObjectName(nom);
    c->setEchoMode(QLineEdit::Password);
    c->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; background-color: %1; }")
                         .arg(fond.name()));
    return c;
}

void MotPasse::valider()
{
    g.mot_de_passe_saisi = saisie_mp->text();
    rt::Registre::decharger(this);
}

void code_mot_de_passe(const QString& texte)
{
    const QByteArray octets = rt::encoder1252(texte);
    qint64 somme = 0;
    for (qsizetype p = 0; p < octets.size(); ++p)
        somme += static_cast<qint64>(static_cast<quint8>(octets.at(p))) * (p + 1);
    const quint64 digest = static_cast<quint64>(somme) * static_cast<quint64>(TAVORO_DIGEST_MULTIPLIER);
    g.code_saisi = static_cast<qint32>(static_cast<quint32>(digest & 0xffffffffu));
}

QByteArray pbkdf2_sha256(const QByteArray& motDePasse, const QByteArray& sel, int iterations, int longueur)
{
    constexpr qsizetype kPlusLong = std::numeric_limits<int>::max();
    if (longueur < 1 || motDePasse.size() > kPlusLong || sel.size() > kPlusLong)
        return {};
    QByteArray cle(longueur, Qt::Uninitialized);
    const int ok = PKCS5_PBKDF2_HMAC(motDePasse.constData(), static_cast<int>(motDePasse.size()),
                                     reinterpret_cast<const unsigned char*>(sel.constData()),
                                     static_cast<int>(sel.size()), std::max(1, iterations), EVP_sha256(), longueur,
                                     reinterpret_cast<unsigned char*>(cle.data()));
    return ok == 1 ? cle : QByteArray();
}

bool egaux_en_temps_constant(const QByteArray& a, const QByteArray& b)
{
    // Every byte is looked at whatever the first difference: the time taken
    // tells nothing of how much of the key was right. The length is no
    // secret (every key is 32 bytes).
    return a.size() == b.size()
           && CRYPTO_memcmp(a.constData(), b.constData(), static_cast<size_t>(a.size())) == 0;
}

namespace {

// The key of a password, derived in a thread of its own while the
// interface thread keeps the windows painted under the hourglass: at the
// most rounds a pw.dat may ask for it takes a good part of a second, more
// on a loaded machine. The work has only its own copies. Given `attendue`,
// the key the password must give, the wait fails on any other: the keys
// typed meanwhile are dropped, and "Incorrect password!" waits for a key
// pressed once it shows.
QByteArray deriverSansFiger(const QString& motDePasse, const QByteArray& sel, int iterations, int longueur,
                            const std::optional<QByteArray>& attendue = std::nullopt)
{
    const QByteArray octets = motDePasse.toUtf8();
    QByteArray cle;
    rt::attendreSansFiger([&cle, octets, sel, iterations, longueur, attendue] {
        cle = pbkdf2_sha256(octets, sel, iterations, longueur);
        // A key the library could not derive is empty: never equal.
        return !cle.isEmpty() && (!attendue || egaux_en_temps_constant(cle, *attendue));
    });
    return cle;
}

} // namespace

SecretMaitre secret_maitre_pour(const QString& motDePasse)
{
    SecretMaitre s;
    s.pbkdf2 = true;
    // Never more or fewer rounds than a reader of pw.dat accepts.
    s.iterations = std::clamp(TAVORO_PBKDF2_ITERATIONS, kToursPbkdf2Min, kToursPbkdf2Max);
    for (int i = 0; i < 4; ++i) {
        const quint32 mot = QRandomGenerator::system()->generate();
        for (int k = 0; k < 4; ++k)
            s.sel.append(static_cast<char>(mot >> (8 * k)));
    }
    s.cle = deriverSansFiger(motDePasse, s.sel, s.iterations, 32);
    return s;
}

Verification verification_mot_de_passe(const QString& texte)
{
    const SecretMaitre& s = g.secret_maitre;
    if (s.pbkdf2) {
        const SecretMaitre secret = s;
        const QByteArray cle =
            deriverSansFiger(texte, secret.sel, secret.iterations, static_cast<int>(secret.cle.size()), secret.cle);
        // A key the library could not derive is empty: it lets nobody in,
        // and the teacher who typed the right password is not told it is
        // wrong.
        if (cle.isEmpty())
            return Verification::Impossible;
        return egaux_en_temps_constant(cle, secret.cle) ? Verification::Bon : Verification::Faux;
    }
    code_mot_de_passe(texte);
    return g.code_saisi == g.code_maitre ? Verification::Bon : Verification::Faux;
}

bool mot_de_passe_maitre_valide(const QString& texte)
{
    return verification_mot_de_passe(texte) == Verification::Bon;
}

QString message_cle_impossible(const QString& quoi)
{
    return quoi
           + QStringLiteral(": the cryptography library of this computer failed to compute the password's key. "
                            "Try again; if it fails again, use another computer and have this one repaired.");
}

void message_verification(Verification v)
{
    if (v == Verification::Faux)
        message(texte(185), ImageMessage::Danger); // "Incorrect password!"
    else if (v == Verification::Impossible)
        message(message_cle_impossible(QStringLiteral("The password could not be checked")), ImageMessage::Danger);
}

bool verifier_mot_de_passe_maitre()
{
    rt::forme<MotPasse>()->afficherModal();
    const Verification v = verification_mot_de_passe(g.mot_de_passe_saisi);
    g.mot_de_passe_saisi.clear(); // the typed text is not kept
    message_verification(v);
    return v == Verification::Bon;
}

} // namespace tav
