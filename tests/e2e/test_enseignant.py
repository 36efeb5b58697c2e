#!/usr/bin/env python3
"""The teacher's work done through the accessibility bus alone, as a
teacher who uses a screen reader does it: every button pressed, every menu
command chosen, every list item selected and every field filled by the
bus, never a key or a click. A box over a box must answer: the name asked
for a new pupil over the teacher's list of pupils, the name of a new group
and the reset question over the group management, "Overwrite file ?" over
the dictionary."""

import os

from pilote import DELAI_COURT, Atspi, Echec, Seance, action, commence_par, enfants, etape, etats, executer, nom, texte_de
from tavoro import Fiche, ecrire_groupe, fenetre_principale, lire_groupe

TEXTE = ("Tom has a cat. The cat is black and it likes the sun. Tom and Emma feed the cat every day, "
         "and the cat sleeps on the mat. Emma likes the cat.")


def presser(s, legende, dans=None):
    action(s.trouver("push button", legende, dans=dans), "Press")


def commande(s, legende):
    """A command of the main window's menus chosen through the bus: the
    menu itself stays closed."""
    action(s.trouver("menu item", legende, montre=False), "Press")


def remplir(s, boite, texte, role_="text"):
    champ = s.trouver(role_, dans=boite)
    Atspi.EditableText.set_text_contents(champ, texte)
    if role_ == "text":
        s.attendre(lambda: texte_de(champ) == texte, "the field should hold %r" % texte)


def mot_de_passe(s):
    """The teacher's password box answered through the bus."""
    boite = s.fenetre(contenant=commence_par("Password"))
    remplir(s, boite, "tavoro", "password text")
    presser(s, "Ok", dans=boite)
    s.attendre_absence(nom_=commence_par("Password"))


def repondre(s, question, bouton, texte=None):
    """The box showing question answered by its button, after its field
    was filled with texte: the box must go."""
    boite = s.fenetre(contenant=question)
    if texte is not None:
        remplir(s, boite, texte)
    presser(s, bouton, dans=boite)
    try:
        s.attendre_absence(nom_=question)
    except Echec:
        raise Echec("%s of the box %s was pressed through the bus and the box stayed up" % (
            bouton, getattr(question, "description", repr(question))))


def noms_de_liste(s, fenetre):
    return [nom(i) for i in s.chercher("list item", dans=s.trouver("list", dans=fenetre), montre=False)]


def preparer(dossier):
    with open(os.path.join(dossier, "intro.txt"), "wb") as f:
        f.write(TEXTE.encode("cp1252"))
    ecrire_groupe(dossier, [Fiche("Anna", 100), Fiche("Bob", 200)])
    # A group with results, to be reset.
    ecrire_groupe(dossier, [Fiche("Carl", 9000, 60, 50, notes=[0, 6] + [0] * 14, nb_faits=[0, 2] + [0] * 14),
                            Fiche("Dora", 8000, 70, 40, notes=[0, 7] + [0] * 14, nb_faits=[0, 1] + [0] * 14)],
                  "cm1.tav")
    # A dictionary saved before, to be overwritten.
    with open(os.path.join(dossier, "mots.txt"), "wb") as f:
        f.write(b"old\r\n")


def enseignant_au_bus():
    with Seance("enseignant_au_bus", preparer=preparer) as s:
        with etape("the about box and the group's instructions answered"):
            presser(s, "Ok")
            principale = fenetre_principale(s)
            # The group's instructions, when they show at start.
            try:
                fermer = s.trouver("push button", "close", delai=DELAI_COURT)
            except Echec:
                fermer = None
            if fermer is not None:
                action(fermer, "Press")
                s.attendre_absence("push button", "close")
        with etape("a pupil added from the teacher's list of pupils"):
            action(s.trouver("menu item", "List of pupils", montre=False,
                             dans=_menu_eleve(s, principale)), "Press")
            mot_de_passe(s)
            liste = s.fenetre(contenant="Add")
            presser(s, "Add", dans=liste)
            repondre(s, "Pupils name:", "OK", "Zoe")
            s.attendre(lambda: "Zoe" in noms_de_liste(s, liste), "the list should show the new pupil")
            noms = [f.nom for f in lire_groupe(s.dossier)]
            if noms != ["Anna", "Bob", "Zoe"]:
                raise Echec("the group file holds %s" % noms)
            presser(s, "Ok", dans=liste)
            s.attendre_absence(nom_="Add")
        with etape("a group created from the group management"):
            commande(s, "Manage the groups")
            mot_de_passe(s)
            gestion = s.fenetre(contenant="Create a group")
            presser(s, "Create a group", dans=gestion)
            repondre(s, commence_par("Name of the group"), "OK", "cm2")
            chemin = os.path.join(s.dossier, "cm2.tav")
            s.attendre(lambda: os.path.isfile(chemin), "cm2.tav should be created")
            if os.path.getsize(chemin) != 0 or not os.path.isdir(os.path.join(s.dossier, "cm2")):
                raise Echec("the new group is not an empty file with its folder")
            s.attendre(lambda: "cm2.tav" in noms_de_liste(s, gestion), "the list should show cm2.tav")
        with etape("a group's results set back to zero: the question answered OUI"):
            element = next(i for i in s.chercher("list item", dans=s.trouver("list", dans=gestion), montre=False)
                           if nom(i) == "cm1.tav")
            action(element, "Toggle")
            presser(s, "initialize results", dans=gestion)
            # The question names the group (the window's button bears the
            # same first words).
            repondre(s, "initialize results\ncm1.tav?", "OUI")
            s.attendre(lambda: all(f.notes[1] == 0 and f.vitesse == 0 for f in lire_groupe(s.dossier, "cm1.tav")),
                       "the results of cm1.tav should be zero")
            noms = [f.nom for f in lire_groupe(s.dossier, "cm1.tav")]
            if noms != ["Carl", "Dora"]:
                raise Echec("the reset group holds %s" % noms)
            presser(s, "Ok", dans=gestion)
            s.attendre_absence(nom_="Create a group")
        with etape("the dictionary saved over a file: 'Overwrite file ?' answered Yes"):
            commande(s, "Dictionary")
            dico = s.fenetre(contenant="Capitals")
            lignes = noms_de_liste(s, dico)
            presser(s, "Save", dans=dico)
            fichiers = s.fenetre(role_="dialog", contenant="Look in:")
            remplir(s, fichiers, os.path.join(s.dossier, "mots.txt"))
            presser(s, "Save", dans=fichiers)
            repondre(s, "Overwrite file ?", "Yes")
            chemin = os.path.join(s.dossier, "mots.txt")
            s.attendre(lambda: open(chemin, "rb").read() != b"old\r\n", "mots.txt should be written again")
            ecrit = open(chemin, "rb").read().decode("cp1252").split("\r\n")[:-1]
            if [l.strip() for l in ecrit] != lignes:
                raise Echec("mots.txt holds %s, the dictionary shows %s" % (ecrit, lignes))
            presser(s, "Ok", dans=dico)
            s.attendre_absence(nom_="Capitals")
        with etape("the main window acts again"):
            if "showing" not in etats(principale):
                raise Echec("the main window is gone")


def _menu_eleve(s, principale):
    """The pupil menu of the main window's menu bar ("Pupil:..."), whose
    commands are the teacher's."""
    barre = s.trouver("menu bar", dans=principale)
    for m in enfants(barre):
        if nom(m).startswith("Pupil:"):
            return m
    raise Echec("no pupil menu in the menu bar")


if __name__ == "__main__":
    executer({"enseignant_au_bus": enseignant_au_bus})
