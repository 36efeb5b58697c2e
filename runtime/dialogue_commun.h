// The common dialogs (open, save, font): one instance per owner, the file
// name kept between calls of one instance. Qt's own dialogs, never the
// desktop's, so that they behave the same everywhere.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace rt {

// The filters the file dialog offers for a filter of the form
// "description|pattern" (pairs may follow, separated by "|"; a pattern may
// hold several, separated by ";"): each description with its patterns in
// brackets, named once.
QStringList filtresDialogue(const QString& filtre);

class DialogueCommun : public QObject {
    Q_OBJECT
public:
    explicit DialogueCommun(QObject* parent = nullptr, const QString& nom = QString());

    // Font dialog: true and the family chosen, false on cancel.
    bool choisirPolice(QString& famille);

    // Filter "description|pattern"; true and FileName set, false on cancel.
    // An open dialog that need not name an existing file takes any name
    // typed in it.
    bool ouvrir(const QString& dossier, const QString& filtre, bool doitExister = true);
    bool enregistrer(const QString& dossier, const QString& filtre);

    QString FileName;
};

} // namespace rt
