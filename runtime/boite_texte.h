// A multi-line text box whose text is measured and split with CR LF line
// ends: the widget shows LF, the model gives and takes CR LF, so a line end
// counts 2 in every length. While it is editable, a character typed or
// pasted that has no Windows-1252 byte becomes "?" at once: what the box
// shows is what a save writes.
#pragma once

#include <QPlainTextEdit>

namespace rt {

class BoiteTexte : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit BoiteTexte(QWidget* parent = nullptr, const QString& nom = QString());

    // The text with CR LF line ends.
    QString texte() const;
    void setTexte(const QString& texte);

    // Locked: read-only for the user.
    void setVerrouille(bool verrouille);
    bool verrouille() const { return isReadOnly(); }

private:
    void filtrer(int position, int ajoutes);

    QString m_modele;
    bool m_filtrage = false;
};

// LF, CR and CR LF all become CR LF; and back to LF for the display.
QString versCRLF(const QString& t);
QString versLF(const QString& t);

} // namespace rt
