#!/usr/bin/env python3
"""Every multi-line text box of both programs takes a paste or a drop
without text, as a school day starts: a clipboard nobody holds, a clipboard
that holds a picture alone, a drag of nothing or of a picture from another
program. By each road (Ctrl+V, Shift+Insert, the context menu, Edition >
Paste, a drop) nothing is inserted and the program goes on."""

import os

from pilote import DELAI_COURT, Atspi, Echec, Seance, action, centre, etape, etats, executer, role, texte_de
from tavoro import ecrire_texte_depart, fenetre_principale, menu, passer_apropos

TEXTE = ("The cat sat on the mat. The dog ran in the park. A bird sang in the tree. "
         "Tom and Emma feed the cat every day, and the cat sleeps on the mat.")

# What the clipboard and a drag hold, and the options of the other X
# client that give it.
CONTENUS = [
    ("a clipboard nobody holds, a drag of nothing", ["--glisser", "vide"]),
    ("a clipboard and a drag holding a picture alone", ["--presse-papier", "image", "--glisser", "image"]),
]


def donner_focus(s, boite, delai=DELAI_COURT):
    """Gives the box the keyboard focus (as a screen reader moves it);
    false when the box cannot have it (it is disabled, or never takes it)."""
    if not {"enabled", "focusable"} <= etats(boite):
        return False
    try:
        Atspi.Component.grab_focus(boite)
        s.attendre(lambda: "focused" in etats(boite), "", delai=delai)
        return True
    except Exception:
        return False


def par_touches(*touches):
    def route(s, boite, fenetre):
        if not donner_focus(s, boite):
            return "the box cannot have the focus"
        s.touches(*touches)
    return route


def par_menu_contextuel(s, boite, fenetre):
    if not donner_focus(s, boite):
        return "the box cannot have the focus"
    s.touches("Menu")
    # A context menu is a window of its own, shown once the program is at
    # rest if the key opens one.
    s.attendre_repos()
    for menu_ in [w for w in s.fenetres() if role(w) == "popup menu"]:
        coller = [a for a in s.chercher("menu item", "Paste", dans=menu_) if "enabled" in etats(a)]
        if coller:
            s.cliquer(coller[0])
        else:
            s.touches("Escape")


def par_edition(s, boite, fenetre):
    if not s.chercher("menu item", "Edition", dans=fenetre):
        return "no Edition menu"
    menu(s, "Edition", "Paste")


def par_glisser(s, boite, fenetre):
    """From the other client's window at the top left corner to the middle
    of the box, with the first button held."""
    x, y = centre(boite)
    s._xdotool("mousemove", "40", "40")
    s._xdotool("mousedown", "1")
    # Each move taken by both programs (the drag's messages between them)
    # before the next, and the button released only then.
    s.attendre_repos()
    for i in (1, 2):
        s._xdotool("mousemove", str(40 + (x - 40) * i // 2), str(40 + (y - 40) * i // 2))
        s.attendre_repos()
    s._xdotool("mouseup", "1")


ROUTES = [
    ("Ctrl+V", par_touches("ctrl+v")),
    ("Shift+Insert", par_touches("shift+Insert")),
    ("the context menu", par_menu_contextuel),
    ("Edition > Paste", par_edition),
    ("a drop", par_glisser),
]


def essayer_boite(s, quoi, fenetre, fautes):
    """Every road, with each content, into the first text box of the
    window: the program must live on with the box's text as it was."""
    boite = s.trouver("text", dans=fenetre)
    for contenu, options in CONTENUS:
        s.autre_client(*options)
        for route, faire in ROUTES:
            with etape("%s: %s with %s" % (quoi, route, contenu)):
                avant = texte_de(boite)
                sans_objet = faire(s, boite, fenetre)
                # Nothing must come into the box: no event tells it, only
                # the programs at rest once they have taken the road.
                s.attendre_repos()
                s.verifier_en_vie()
                if sans_objet:
                    continue
                apres = texte_de(boite)
                if apres != avant:
                    s.constater(fautes, "%s: %s with %s changed the text %r into %r" % (
                        quoi, route, contenu, avant, apres))
    s.arreter_client()


def ouvrir_exercice(s, *chemin):
    """An exercise from its menu, its instruction box answered: its window."""
    menu(s, "Exercises", *chemin)
    s.attendre(lambda: s.chercher("dialog") or s.chercher("push button", "End"),
               "the exercise or its instruction box should open")
    for consigne in s.chercher("dialog"):
        s.attendre(lambda: "active" in etats(consigne), "the instruction box should be the active window")
        s.touches("Return")
    return s.fenetre(contenant="End")


def fermer_exercice(s, fenetre):
    s.cliquer(s.trouver("push button", "End", dans=fenetre))
    s.attendre_absence("push button", "End")


# (the box, how its window is opened, how it is left); the exercises first,
# while the text is not being edited.
EXERCICES = [
    ("the cloze's text", ("Closure",)),
    ("the reconstitution's text", ("Reconstitute", "alone")),
    ("the fast reading's text", ("Fast reading",)),
    ("the sentence of Sentences without spaces", ("Sentences without spaces",)),
]


def collage():
    fautes = []
    def preparer(dossier):
        ecrire_texte_depart(dossier, TEXTE)
        # The group's instructions shown at start.
        with open(os.path.join(dossier, "consigne.dat"), "wb") as f:
            f.write(b" 1 \r\n")

    with Seance("collage", preparer=preparer) as s:
        principale = passer_apropos(s)
        with etape("the group's instructions, shown at start"):
            consignes = s.fenetre(contenant="close")
        essayer_boite(s, "the group's instructions", consignes, fautes)
        s.cliquer(s.trouver("push button", "close", dans=consignes))
        for quoi, chemin in EXERCICES:
            with etape("%s opened" % quoi):
                fenetre = ouvrir_exercice(s, *chemin)
            essayer_boite(s, quoi, fenetre, fautes)
            with etape("%s closed" % quoi):
                fermer_exercice(s, fenetre)
                principale = fenetre_principale(s)
        for quoi, commande in (("the current text after Modify the text", "Modify the text"),
                               ("the current text after Type a new text", "Type a new text")):
            with etape(quoi):
                menu(s, "Text", commande)
            essayer_boite(s, quoi, principale, fautes)
    with Seance("collage_kalmeno", programme="Kalmeno") as s:
        for quoi, bouton, cadre in (("the Frequent words editor's text", "Frequent words", "Frequent words"),
                                    ("the Instructions editor's text", "Instructions", "Instruction")):
            with etape("%s opened" % quoi):
                action(s.trouver("push button", bouton), "Press")
                editeur = s.trouver("frame", cadre)
            essayer_boite(s, quoi, editeur, fautes)
    if fautes:
        raise Echec("text boxes that took what a paste or a drop held:\n  " + "\n  ".join(fautes))


if __name__ == "__main__":
    executer({"collage": collage})
