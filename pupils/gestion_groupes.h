// The teacher's management of whole groups: create a group (empty, or with
// the pupils' names of the selected group), erase a group with its
// progression file, set all results of a group back to zero. Neither the
// current group nor a group whose pupils work at a station can be erased
// or reset; the window never changes the current group.
#pragma once

#include "runtime/boite.h"
#include "runtime/liste_fichiers.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <type_traits>

namespace tav {

namespace magasin {
struct Resultat;
}

// A control of a group window, named as the window's design names it
// (labels show plain text).
template <class T>
T* nouveau_controle(QWidget* parent, const char* nom)
{
    auto* c = new T(parent);
    c->setObjectName(QString::fromUtf8(nom));
    if constexpr (std::is_base_of_v<QLabel, T>)
        c->setTextFormat(Qt::PlainText);
    return c;
}

class CreerGroupe : public rt::Boite {
    Q_OBJECT
public:
    static constexpr const char* NOM = "creer_groupe";
    CreerGroupe();
    QLabel* Label1 = nullptr;
    QLabel* Etiquette1 = nullptr;
    QLabel* Label2 = nullptr;
    rt::ListeFichiers* Fichier1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QPushButton* Command1 = nullptr;
    QWidget* Picture1 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Commande2 = nullptr;
    QPushButton* Commande1 = nullptr;

    // fichier_groupe when the window loaded.
    QString groupe_initial;

    void creer();
    void effacer();
    void reinitialiser();

private:
    void selectionner(QListWidgetItem* item);
    void oublierSelection();
    void fermer();
};

// The number of pupils of a group who work at a station: the stale flags
// of every group are deleted first, then the live ones of that group are
// counted. -1 when the flags folder cannot be read, the reason in *erreur:
// who works then cannot be told, and the group is left alone.
int eleves_au_travail(const QString& fichier_groupe, magasin::Resultat* erreur = nullptr);

// The refusals of a busy group, in the interface language.
QString refus_effacement(int nombre);
QString refus_reinitialisation();

} // namespace tav
