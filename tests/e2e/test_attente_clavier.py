#!/usr/bin/env python3
"""Keys typed while the program waits for another station's lock are not
lost: they reach, in order, the window that has the keyboard after the
wait, here the pupil picker that opens once the group file is free. When
the wait fails they are dropped instead: the message of the failure waits
for a key pressed once it shows."""

import fcntl
import os

from pilote import DELAI, Echec, commence_par, etape, etats, executer
from tavoro import Fiche, liste_selectionnee, passer_apropos, seance


def _attente_dans_le_noyau(chemin):
    """Whether a lock request on the file waits in the kernel, queued
    behind the holder (a line "->" of /proc/locks for its inode)."""
    inode = ":%d " % os.stat(chemin).st_ino
    with open("/proc/locks") as f:
        return any("->" in ligne and inode in ligne for ligne in f)


def touches_pendant_attente():
    """The pupil picker is asked for while another station writes the
    group file: the list waits for the file. Meanwhile the pupil types
    "b" then "r", the first letters of Bruno; once the station lets go the
    picker opens, and the two keys, in their order, have found Bruno in
    its list (the letter "b" alone finds Bob)."""
    with seance("touches_pendant_attente",
                fiches=[Fiche("Anna", 100), Fiche("Bob", 200), Fiche("Bruno", 300)]) as s:
        principale = passer_apropos(s)
        groupe = os.path.join(s.dossier, "inconnue.tav")
        autre = os.open(groupe, os.O_RDWR)
        try:
            # The other station's lock: a process's lock conflicts with the
            # program's open-file locks.
            fcntl.lockf(autre, fcntl.LOCK_EX | fcntl.LOCK_NB)
            with etape("the pupil picker asked for while another station holds the group file"):
                s.cliquer(s.trouver("push button", "List of pupils", dans=principale))
                s.attendre(lambda: _attente_dans_le_noyau(groupe),
                           "the program should wait for the group file in the kernel", delai=3)
            with etape("b and r typed during the wait"):
                s.taper("br")
                if not _attente_dans_le_noyau(groupe):
                    raise Echec("the program no longer waits for the group file: the keys came too late")
        finally:
            os.close(autre)
        with etape("once the station lets go, the picker opens and the keys have chosen Bruno in it"):
            picker = s.fenetre(contenant="Cancel")
            liste = s.trouver("list", dans=picker)
            try:
                s.attendre(lambda: (liste_selectionnee(s, liste) or liste).get_name().startswith("Bruno"),
                           "the keys typed during the wait should select Bruno", delai=DELAI / 3)
            except Echec:
                choisi = liste_selectionnee(s, liste)
                raise Echec("after the wait the picker's list selects %s, not Bruno (picker %s)" % (
                    repr(choisi.get_name()) if choisi else "nothing", "active" if "active" in etats(picker)
                    else "not active"))
        with etape("the picker cancelled"):
            s.cliquer(s.trouver("push button", "Cancel", dans=picker))
            s.attendre_absence("push button", "Cancel")


def entree_pendant_attente_echouee():
    """The pupil picker is asked for while another station writes the
    group file, and the station keeps it past the program's wait. The pupil
    presses Return under the hourglass: the message that the list could
    not be read is not answered by it, but stays until she presses a key
    once it shows."""
    with seance("entree_pendant_attente_echouee", fiches=[Fiche("Anna", 100), Fiche("Bob", 200)]) as s:
        principale = passer_apropos(s)
        groupe = os.path.join(s.dossier, "inconnue.tav")
        autre = os.open(groupe, os.O_RDWR)
        texte = commence_par("The list of pupils could not be read: another computer is using the file.")
        try:
            fcntl.lockf(autre, fcntl.LOCK_EX | fcntl.LOCK_NB)
            with etape("the pupil picker asked for while another station holds the group file"):
                s.cliquer(s.trouver("push button", "List of pupils", dans=principale))
                s.attendre(lambda: _attente_dans_le_noyau(groupe),
                           "the program should wait for the group file in the kernel", delai=3)
            with etape("Return pressed during the wait"):
                s.touches("Return")
                if not _attente_dans_le_noyau(groupe):
                    raise Echec("the program no longer waits for the group file: the key came too late")
            with etape("the wait runs out: the message shows and becomes the active window"):
                boite = s.fenetre(contenant=texte)
                s.attendre(lambda: "active" in etats(boite), "the message should be the active window")
        finally:
            os.close(autre)
        with etape("the message stays: the Return of the wait does not answer it"):
            s.attendre_repos()
            if not s.chercher(nom_=texte):
                raise Echec("the message went away without a key pressed once it showed")
        with etape("a Return pressed now answers it, and the picker opens"):
            s.touches("Return")
            s.attendre_absence(nom_=texte)
            picker = s.fenetre(contenant="Cancel")
        with etape("the picker cancelled"):
            s.cliquer(s.trouver("push button", "Cancel", dans=picker))
            s.attendre_absence("push button", "Cancel")


if __name__ == "__main__":
    executer({"touches_pendant_attente": touches_pendant_attente,
              "entree_pendant_attente_echouee": entree_pendant_attente_echouee})
