#!/usr/bin/env python3
"""Kalmeno on small screens at scale factor 2, under a window manager: a
1366x768 laptop (a screen of 683x384 to the program) and a 1024x600
netbook (512x300). The frame must stand on the screen with its menu bar;
each editor, opened from the start form, must show every button whole, on
the screen and inside its window (End, the Intruder editor's Append,
Replace and Delete), and a real mouse click on End must close it; File,
Quit, clicked with the mouse, ends the program. The offscreen form-fit
test has no window manager and no X server scaling the program: this is
the desktop the teacher has. Each editor leaves a screenshot in the
scenario's folder (editor-<n>.png)."""

import time

from pilote import Atspi, Echec, Seance, action, etape, executer, nom, role

# The server's pixels, and the scale factor: the program and its
# accessible controls count in points, two pixels each.
ECRANS = [(1366, 768, 2), (1024, 600, 2)]

# The start form's picture button of each editor, and the caption of the
# editor's window.
EDITEURS = [("Quiz", "Quiz"), ("Intrder", "Intrder"), ("Frequent words", "Frequent words"),
            ("Similar words", "Similar words"), ("Instructions", None)]


def rectangle(acc):
    r = Atspi.Component.get_extents(acc, Atspi.CoordType.SCREEN)
    return r.x, r.y, r.width, r.height


def dedans(r, autour):
    x, y, l, h = r
    ax, ay, al, ah = autour
    return ax <= x and ay <= y and x + l <= ax + al and y + h <= ay + ah


def boites(s):
    return [w for w in s.fenetres() if role(w) in ("alert", "dialog")]


def repondre_boites(s):
    """A box on the way (a file missing, a question to save) answered,
    saving nothing."""
    for _ in range(3):
        time.sleep(0.5)
        b = boites(s)
        if not b:
            return
        boutons = s.chercher("push button", dans=b[-1])
        choix = [x for r in ("No", "NO", "OK", "Ok") for x in boutons if nom(x) == r]
        action((choix or boutons)[0], "Press")


def fenetre_de(acc):
    """The window of the frame that holds acc: the editor (an inner
    frame), else the program's window."""
    p = acc.get_parent()
    while p is not None and role(p) != "frame":
        p = p.get_parent()
    return p


def kalmeno_petit_ecran():
    for largeur, hauteur, echelle in ECRANS:
        kalmeno_sur(largeur, hauteur, echelle)


def kalmeno_sur(largeur, hauteur, echelle):
    ecran = (0, 0, largeur // echelle, hauteur // echelle)
    sur = " (%dx%d at factor %d)" % (largeur, hauteur, echelle)
    with Seance("kalmeno_petit_ecran_%dx%d" % (largeur, hauteur), programme="Kalmeno",
                ecran="%dx%dx24" % (largeur, hauteur), echelle=echelle) as s:
        with etape("the frame on the screen" + sur):
            s.trouver("frame", "Toolbox")
            cadre = [w for w in s.fenetres() if role(w) == "frame"][0]
            if not dedans(rectangle(cadre), ecran):
                raise Echec("the frame %r is at %s, not whole on the screen %s" % (
                    nom(cadre), rectangle(cadre), ecran))
            fichier = s.trouver("menu item", "File")
            if not dedans(rectangle(fichier), ecran):
                raise Echec("the menu File is at %s, off the screen" % (rectangle(fichier),))
        for numero, (bouton, titre) in enumerate(EDITEURS, 1):
            with etape("the editor %s, left by its End%s" % (bouton, sur)):
                action(s.trouver("push button", bouton), "Press")
                repondre_boites(s)
                fin = s.trouver("push button", "End")
                editeur = fenetre_de(fin)
                if titre is not None and nom(editeur) != titre:
                    raise Echec("End is in %r, not in the editor %r" % (nom(editeur), titre))
                s.capture("editor-%d.png" % numero)
                for b in s.chercher("push button", dans=editeur):
                    for autour, quoi in ((ecran, "the screen"), (rectangle(cadre), "the program's window"),
                                         (rectangle(editeur), "the editor's window")):
                        if not dedans(rectangle(b), autour):
                            raise Echec("%r at %s is not whole inside %s (%s)" % (
                                nom(b), rectangle(b), quoi, autour))
                s.cliquer(fin)
                repondre_boites(s)
                s.attendre_absence("push button", "End")
        with etape("File, Quit with the mouse" + sur):
            s.cliquer(s.trouver("menu item", "File"))
            s.cliquer(s.trouver("menu item", "Quit"))
            code = s.attendre_fin()
            if code != 0:
                raise Echec("Kalmeno ended with code %d" % code)


if __name__ == "__main__":
    executer({"kalmeno_petit_ecran": kalmeno_petit_ecran})
