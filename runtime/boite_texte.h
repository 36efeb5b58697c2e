// The multi-line text box of both programs (no other one is created): its
// text is measured and split with CR LF line ends: the widget shows LF, the
// model gives and takes CR LF, so a line end counts 2 in every length.
// While it is editable, a character typed or pasted that has no
// Windows-1252 byte becomes "?" at once: what the box shows is what a save
// writes.
//
// A paste or a drop takes the text of what it brings, as plain text, and
// nothing else: a clipboard nobody holds, or one that holds a picture
// alone, inserts nothing. (The toolkit's own insertion reads the first
// format of the data without looking whether there is one, and an empty
// clipboard on an X server has none: it crashed.)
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

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void filtrer(int position, int ajoutes);

    QString m_modele;
    bool m_filtrage = false;
};

// LF, CR and CR LF all become CR LF; and back to LF for the display.
QString versCRLF(const QString& t);
QString versLF(const QString& t);

} // namespace rt
