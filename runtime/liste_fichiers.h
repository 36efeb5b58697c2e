// A file list box: the names (no folder part) of the regular, non-hidden
// files of one folder that match a pattern without regard to case, in the
// one sorted-list order. It reads the folder when its folder or pattern is
// set and when it is refreshed; it never changes folder by itself.
#pragma once

#include <QListWidget>
#include <QString>

namespace rt {

class ListeFichiers : public QListWidget {
    Q_OBJECT
public:
    explicit ListeFichiers(QWidget* parent = nullptr, const QString& nom = QString());

    // The folder ends with "/" or not; both are accepted.
    void setDossier(const QString& dossier);
    QString dossier() const { return m_dossier; }
    void setMotif(const QString& motif);
    QString motif() const { return m_motif; }

    // Reads the folder again.
    void rafraichir();

    QStringList noms() const;
    // The listed name equal to `nom` without regard to case, or an empty
    // text.
    QString trouverSansCasse(const QString& nom) const;

private:
    QString m_dossier;
    QString m_motif = QStringLiteral("*.*");
};

} // namespace rt
