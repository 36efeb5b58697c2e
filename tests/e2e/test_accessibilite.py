#!/usr/bin/env python3
"""What a screen reader sees and does: every picture that acts as a button
is a named push button the keyboard reaches, the actions of the
accessibility bus do what a click does (a menu's command closes its menu
first), pressing a button through the bus while its box waits for an
answer cannot break the program, and while the program waits for another
station's lock it answers the bus at once and nothing acts."""

import fcntl
import os
import time

from pilote import (DELAI, DELAI_COURT, Atspi, Echec, Seance, action, commence_par, decrire, enfants, etape, etats,
                    executer, nom, role, texte_de)
from tavoro import Fiche, eleve_choisi, fenetre_principale, menu, passer_apropos, seance

# The toolbar of the main window, left to right, by the name each picture
# must carry (its tool tip). The dictation's picture is never shown.
BARRE = ["Closure", "Reconstitute", "Frequent words", "Flash words", "Mixed sentences",
         "Incomplete sentences", "Sentences without spaces", "Fast reading", "Similar words", "Intruder",
         "Alphabetical order", "Memory (words)", "Memory (pictures)", "Quiz", "Mixed text",
         "Text with errors", "List of pupils", "List of groups"]


def barre_boutons():
    with seance("barre_boutons") as s:
        principale = passer_apropos(s)
        with etape("the toolbar's pictures as the accessibility bus shows them"):
            # The strip: the panel of the main window with the most children.
            bande = max((a for a in s.chercher(dans=principale) if role(a) == "filler"),
                        key=lambda a: len(enfants(a)))
            vus = [a for a in enfants(bande) if "showing" in etats(a)]
            noms = [a.get_name() for a in vus if role(a) == "push button"]
            if noms != BARRE:
                raise Echec("the toolbar shows %s;\n  expected push buttons named %s" % (
                    ", ".join(decrire(a) for a in vus), BARRE))
            pas_focus = [a.get_name() for a in vus if "focusable" not in etats(a)]
            if pas_focus:
                raise Echec("toolbar buttons the keyboard cannot reach: %s" % pas_focus)
        with etape("Tab to 'List of pupils' and Space opens the pupil picker"):
            s.tabuler_vers("push button", "List of pupils")
            s.touches("space")
            annuler = s.trouver("push button", "Cancel")
            s.cliquer(annuler)
            s.attendre_absence("push button", "Cancel")
        with etape("the accessibility action Press on 'Closure' opens the cloze"):
            action(s.trouver("push button", "Closure", dans=principale), "Press")
            s.cliquer(s.trouver("push button", "End"))
            s.attendre_absence("push button", "End")
            fenetre_principale(s)


def kalmeno_boutons():
    with Seance("kalmeno_boutons", programme="Kalmeno") as s:
        with etape("the picture buttons of the start form"):
            forme = s.trouver("frame", "Toolbox")
            boutons = s.chercher("push button", dans=forme)
            images = s.chercher("image", dans=forme)
            if len(boutons) != 5 or not all(b.get_name() for b in boutons):
                raise Echec("the start form shows %s; expected 5 named push buttons" % (
                    ", ".join(decrire(a) for a in boutons + images) or "no picture at all"))
        with etape("Tab to the first picture button and Space opens its editor"):
            premier = boutons[0].get_name()
            s.tabuler_vers("push button", premier)
            avant = {a.get_name() for a in s.chercher("frame")}
            s.touches("space")
            s.attendre(lambda: {a.get_name() for a in s.chercher("frame")} - avant,
                       "an editor's window should open")
        with etape("the frame closed by the window manager (Alt+F4) ends Kalmeno"):
            s.touches("alt+F4")
            code = s.attendre_fin()
            if code != 0:
                raise Echec("Kalmeno ended with code %d" % code)


# (control of the dictionary, what a row must then read) for the text
# below, whose words are counted by hand: "cat" 5 times, "the" 4 times
# and "The" once.
TEXTE_DICO = ("Tom has a cat. The cat is black. Tom and Emma feed the cat every day, "
              "and the cat sleeps on the mat. Emma likes the cat.")
DICO = [
    ("Capitals", "cat".ljust(25) + " 5"),
    ("Ascending frequency", "05 cat"),
    ("Ascending length", "03 cat"),
    ("Alphabetical order", "cat".ljust(25) + " 5"),
    ("Capitals", "THE".ljust(25) + " 5"),
]


def dico_actions():
    """Each option of the dictionary switched by the accessibility action
    Toggle, as a screen reader does: the list must follow at once."""
    with seance("dico_actions", texte=TEXTE_DICO) as s:
        passer_apropos(s)
        menu(s, "?", "Dictionary")
        boite = s.fenetre(contenant="Capitals")
        liste = s.trouver("list", dans=boite)

        def lignes():
            return [a.get_name() for a in enfants(liste)]

        s.attendre(lambda: "CAT".ljust(25) + " 5" in lignes(), "the dictionary should open in capitals")
        fautes = []
        for controle, ligne in DICO:
            bouton = next(a for a in s.chercher(nom_=controle, dans=boite)
                          if role(a) in ("check box", "radio button"))
            action(bouton, "Toggle")
            try:
                s.attendre(lambda: ligne in lignes(), "", delai=DELAI_COURT)
            except Echec:
                s.constater(fautes, "Toggle of %r: no row %r; the list begins %s" % (
                    controle, ligne, lignes()[:4]))
        if fautes:
            raise Echec("the dictionary does not follow its options:\n  " + "\n  ".join(fautes))


def preferences_reentree():
    """A wrong password, and while "Incorrect password!" waits for its OK,
    the preferences' OK pressed again through the accessibility bus: the
    program must go on and write nothing."""
    fichiers = ("passe.dat", "consigne.dat", "traduc.dat", "defaut.dat")

    def reglages(dossier):
        # A settings file missing at start is created empty.
        contenu = {}
        for f in fichiers:
            chemin = os.path.join(dossier, f)
            contenu[f] = open(chemin, "rb").read() if os.path.exists(chemin) else b""
        return contenu

    with seance("preferences_reentree") as s:
        passer_apropos(s)
        avant = reglages(s.dossier)
        with etape("a setting changed, a wrong password, OK"):
            menu(s, "?", "Preferences")
            prefs = s.fenetre(role_="dialog", contenant="Display of instructions")
            s.cliquer(s.trouver("check box", "of the text edition", dans=prefs))
            champ = s.trouver("password text", dans=prefs)
            s.cliquer(champ)
            s.taper("wrong")
            ok = s.trouver("push button", "OK", dans=prefs)
            s.cliquer(ok)
            message = s.fenetre(contenant="Incorrect password!")
        with etape("OK of the preferences pressed again through the bus"):
            try:
                action(ok, "Press")
            except Exception:
                pass  # the dialog may already be gone: nothing to press then
            s.attendre(lambda: s.chercher(nom_="Incorrect password!"), "the message should still be up")
        with etape("the message answered"):
            s.cliquer(s.trouver("push button", "OK", dans=message))
            s.attendre_absence(nom_="Incorrect password!")
            # A second message, if the press got through, is answered too.
            if s.chercher(nom_="Incorrect password!"):
                s.cliquer(s.trouver("push button", "OK", dans=s.fenetre(contenant="Incorrect password!")))
            s.attendre_absence(role_="dialog", nom_=None)
        with etape("the program goes on"):
            menu(s, "?", "Preferences")
            prefs = s.fenetre(role_="dialog", contenant="Display of instructions")
            s.cliquer(s.trouver("push button", "OK", dans=prefs))
            s.attendre_absence(nom_="Display of instructions")
            apres = reglages(s.dossier)
            changes = [f for f in fichiers if apres[f] != avant[f]]
            if changes:
                raise Echec("settings written after a wrong password: %s" % changes)


def _attente_dans_le_noyau(chemin):
    """Whether a lock request on the file waits in the kernel, queued
    behind the holder (a line "->" of /proc/locks for its inode)."""
    inode = ":%d " % os.stat(chemin).st_ino
    with open("/proc/locks") as f:
        return any("->" in ligne and inode in ligne for ligne in f)


def attente_verrou():
    """Another station holds the group file and has stopped: the pupil
    picked in the list waits for the file. Meanwhile the program answers
    the accessibility bus at once, and a click on Cancel, the key Escape
    and the bus's Press on Cancel do nothing; once the station lets go,
    the picked pupil is chosen."""
    with seance("attente_verrou", fiches=[Fiche("Anna", 100), Fiche("Bob", 200)]) as s:
        principale = passer_apropos(s)
        with etape("the pupil picker opened"):
            s.cliquer(s.trouver("push button", "List of pupils", dans=principale))
            picker = s.fenetre(contenant="Cancel")
            anna = s.trouver("list item", commence_par("Anna"), dans=picker)
            annuler = s.trouver("push button", "Cancel", dans=picker)
        groupe = os.path.join(s.dossier, "inconnue.tav")
        autre = os.open(groupe, os.O_RDWR)
        try:
            # The other station's lock: a process's lock conflicts with the
            # program's open-file locks.
            fcntl.lockf(autre, fcntl.LOCK_EX | fcntl.LOCK_NB)
            with etape("Anna clicked while another station holds the group file"):
                s.cliquer(anna)
                s.attendre(lambda: _attente_dans_le_noyau(groupe),
                           "the program should wait for the group file in the kernel", delai=3)
            with etape("during the wait the accessibility bus is answered at once"):
                debut = time.monotonic()
                noms = [nom(a) for a in enfants(picker)]
                duree = time.monotonic() - debut
                if duree > 1.5 or "Cancel" not in noms:
                    raise Echec("the picker answered in %.1f s with %s" % (duree, noms))
            with etape("a click on Cancel, Escape and the bus's Press on Cancel do nothing meanwhile"):
                s.cliquer(annuler)
                s.touches("Escape")
                action(annuler, "Press")
                # Nothing must act: the program at rest, still waiting.
                s.attendre_repos()
                if not _attente_dans_le_noyau(groupe):
                    raise Echec("the program no longer waits for the group file")
                if "showing" not in etats(annuler):
                    raise Echec("the picker went away during the wait")
        finally:
            os.close(autre)
        with etape("once the station lets go, Anna is chosen"):
            s.attendre_absence("push button", "Cancel", delai=DELAI)
            eleve_choisi(s, "Anna")


def rien_ne_s_ouvre(s, quoi, fautes, avant):
    """No window beyond those of avant shows within the short wait."""
    try:
        s.attendre(lambda: len(s.fenetres()) > avant, "", delai=DELAI_COURT)
    except Echec:
        return
    s.constater(fautes, "%s acted under the modal box: %s" % (
        quoi, [decrire(w) for w in s.fenetres()]))


def selection_du_texte(texte):
    return [Atspi.Text.get_selection(texte, i) for i in range(Atspi.Text.get_n_selections(texte))]


def barre_du_texte(s, principale):
    """The scroll bar of the main text that can move (the text is longer
    than the box)."""
    barres = [b for b in s.chercher("scroll bar", dans=principale, montre=False)
              if Atspi.Value.get_maximum_value(b) > Atspi.Value.get_minimum_value(b)]
    if not barres:
        raise Echec("the main text shows no scroll bar that can move")
    return barres[0]


def sous_une_boite_modale():
    """Under the modal preferences, nothing of the main window acts through
    the accessibility bus: neither a menu command nor a menu opened, nor a
    word of the text selected or the caret moved, nor its scroll bar set;
    under the message over the preferences, neither an item of their list
    nor the text of their password field. Once the boxes are gone, the same
    actions act."""
    fautes = []
    # Long enough for the main text to scroll.
    with seance("sous_une_boite_modale", texte="\n".join([TEXTE_DICO] * 12)) as s:
        principale = passer_apropos(s)
        texte = s.trouver("text", dans=principale)
        barre = barre_du_texte(s, principale)
        position = Atspi.Value.get_current_value(barre)
        commandes = {n: s.trouver("menu item", n, montre=False) for n in ("Text", "Informations", "Quit")}
        with etape("the preferences opened"):
            menu(s, "?", "Preferences")
            prefs = s.fenetre(role_="dialog", contenant="Display of instructions")
            ouvertes = len(s.fenetres())
        for commande, nom_action in (("Informations", "Press"), ("Quit", "Press"), ("Text", "ShowMenu")):
            with etape("the action %s of the menu item %s" % (nom_action, commande)):
                s.verifier_en_vie()
                action(commandes[commande], nom_action)
                rien_ne_s_ouvre(s, "%s of %r" % (nom_action, commande), fautes, ouvertes)
                if commande == "Text" and "showing" in etats(s.trouver("menu item", "Quit", montre=False)):
                    s.constater(fautes, "the Text menu opened under the modal box")
        with etape("a word of the text selected, the caret moved"):
            Atspi.Text.set_selection(texte, 0, 4, 7)
            Atspi.Text.add_selection(texte, 4, 7)
            Atspi.Text.set_caret_offset(texte, 10)
            s.attendre_repos()
            if selection_du_texte(texte) or Atspi.Text.get_caret_offset(texte) == 10:
                s.constater(fautes, "the text's selection %s or caret %d changed under the modal box" % (
                    [(r.start_offset, r.end_offset) for r in selection_du_texte(texte)],
                    Atspi.Text.get_caret_offset(texte)))
        with etape("the main text's scroll bar set"):
            Atspi.Value.set_current_value(barre, position + 3)
            s.attendre_repos()
            if Atspi.Value.get_current_value(barre) != position:
                s.constater(fautes, "the main text's scroll bar moved from %g to %g under the modal box" % (
                    position, Atspi.Value.get_current_value(barre)))
        if fautes:
            # What acted may have opened boxes of its own: the rest would
            # only tell of them.
            raise Echec("actions under a modal box:\n  " + "\n  ".join(fautes))
        with etape("an item of the preferences' list under the message of a wrong password"):
            # A protection asked for: the password field shows.
            s.cliquer(s.trouver("check box", "of the text edition", dans=prefs))
            s.cliquer(s.trouver("password text", dans=prefs))
            s.taper("wrong")
            s.cliquer(s.trouver("push button", "OK", dans=prefs))
            message = s.fenetre(contenant="Incorrect password!")
            champ = s.trouver("password text", dans=prefs)
            longueur = Atspi.Text.get_character_count(champ)
            Atspi.EditableText.set_text_contents(champ, "abc")
            Atspi.EditableText.insert_text(champ, 0, "xyz", 3)
            s.attendre_repos()
            if Atspi.Text.get_character_count(champ) != longueur:
                s.constater(fautes, "the password field holds %d characters, not %d, after the bus wrote in it "
                            "under the modal box" % (Atspi.Text.get_character_count(champ), longueur))
            liste = s.trouver("list", dans=prefs)
            element = s.chercher("list item", dans=liste, montre=False)[-1]
            action(element, "Toggle")
            s.attendre_repos()
            if "selected" in etats(element):
                s.constater(fautes, "a list item was selected under the modal box")
            s.cliquer(s.trouver("push button", "OK", dans=message))
            # The preferences go with the message.
            s.attendre_absence(nom_="Display of instructions")
        with etape("the same actions once the boxes are gone"):
            menu(s, "?", "Preferences")
            prefs = s.fenetre(role_="dialog", contenant="Display of instructions")
            element = s.chercher("list item", dans=s.trouver("list", dans=prefs), montre=False)[-1]
            if "selected" not in etats(element):
                action(element, "Toggle")
                s.attendre(lambda: "selected" in etats(element), "Toggle should select the list item")
                # As a click on the group: a change, which the teacher's
                # password must confirm.
                champ = s.trouver("password text", dans=prefs)
                Atspi.EditableText.set_text_contents(champ, "tavoro")
            s.cliquer(s.trouver("push button", "OK", dans=prefs))
            s.attendre_absence(nom_="Display of instructions")
            Atspi.Text.set_selection(texte, 0, 4, 7)
            s.attendre(lambda: [(r.start_offset, r.end_offset) for r in selection_du_texte(texte)] == [(4, 7)],
                       "the accessibility bus should select a word of the text")
            Atspi.Value.set_current_value(barre, position + 3)
            s.attendre(lambda: Atspi.Value.get_current_value(barre) == position + 3,
                       "the accessibility bus should set the main text's scroll bar")
            action(commandes["Informations"], "Press")
            s.trouver("dialog", commence_par("Informations"))
        if fautes:
            raise Echec("actions under a modal box:\n  " + "\n  ".join(fautes))


def _montre(acc):
    return "showing" in etats(acc)


def menu_au_bus():
    """The Exercises menu opened with the bus's ShowMenu, as switch access
    and voice control open it, and Closure pressed in it through the bus:
    the menu closes before Closure's instructions come up, as it does for a
    click; under the box neither another command of the menu (Intruder),
    nor Closure again, nor the menu opened again acts; a real Return
    answers the box, and then the one Closure window opens."""
    fautes = []
    with seance("menu_au_bus", texte=TEXTE_DICO) as s:
        principale = passer_apropos(s)
        barre = s.trouver("menu bar", dans=principale)
        exercices = s.trouver("menu item", "Exercises", dans=barre)
        with etape("the Exercises menu opened through the bus"):
            action(exercices, "ShowMenu")
            closure = s.trouver("menu item", "Closure", dans=exercices)
            intrus = s.trouver("menu item", "Intruder", dans=exercices)
        with etape("Closure pressed through the bus"):
            action(closure, "Press")
            boite = s.fenetre(role_="dialog")
            s.attendre(lambda: not _montre(closure), "the Exercises menu should close when Closure acts")
            ouvertes = len(s.fenetres())
        for quoi, faire in (("Press of 'Intruder'", lambda: action(intrus, "Press")),
                            ("Press of 'Closure' again", lambda: action(closure, "Press")),
                            ("ShowMenu of 'Exercises'", lambda: action(exercices, "ShowMenu"))):
            with etape("the %s under the instructions" % quoi):
                faire()
                rien_ne_s_ouvre(s, quoi, fautes, ouvertes)
                s.attendre_repos()
                if _montre(closure):
                    s.constater(fautes, "the Exercises menu shows under the box after the %s" % quoi)
        if fautes:
            raise Echec("the menu acted under the box:\n  " + "\n  ".join(fautes))
        with etape("a real Return answers the instructions"):
            s.attendre(lambda: "active" in etats(boite), "the instructions should be the active window")
            s.touches("Return")
            s.attendre(lambda: not _montre(boite), "Return should answer the instructions")
        with etape("the Closure window opens, once"):
            fin = s.trouver("push button", "End")
            s.attendre_repos()
            boites = s.chercher("dialog")
            fins = s.chercher("push button", "End")
            if boites or len(fins) != 1:
                raise Echec("after the instructions the program shows %s" % [decrire(w) for w in s.fenetres()])
            s.cliquer(fin)
            s.attendre_absence("push button", "End")
            fenetre_principale(s)


def kalmeno_menu_au_bus():
    """Kalmeno's File menu opened with the bus's ShowMenu and an editor
    chosen in it through the bus: the menu closes as the editor opens, and
    the editor takes real keys; the editor's Help, a command of the menu
    bar, pressed through the bus shows its message, which a real Return
    answers."""
    with Seance("kalmeno_menu_au_bus", programme="Kalmeno") as s:
        s.fenetre(contenant="Toolbox")
        barre = s.trouver("menu bar")
        fichier = s.trouver("menu item", "File", dans=barre)
        with etape("the File menu opened through the bus"):
            action(fichier, "ShowMenu")
            intrus = s.trouver("menu item", "Intrder", dans=fichier)
        with etape("Intrder pressed through the bus"):
            action(intrus, "Press")
            editeur = s.trouver("frame", "Intrder")
            s.attendre(lambda: not _montre(intrus), "the File menu should close when Intrder acts")

        def focalises():
            return [decrire(a) for a in s.chercher(dans=editeur, etat="focused")]

        with etape("the editor takes real keys"):
            s.attendre(focalises, "the keyboard should be in the editor")
            avant = focalises()
            s.touches("Tab")
            s.attendre(lambda: focalises() and focalises() != avant,
                       "Tab should move the focus within the editor (it is on %s)" % avant)
        with etape("Help pressed through the bus, its message answered by a real Return"):
            action(s.trouver("menu item", "Help", dans=barre), "Press")
            message = s.fenetre(role_="alert")
            s.attendre(lambda: "active" in etats(message), "the message should be the active window")
            s.touches("Return")
            s.attendre(lambda: not _montre(message), "Return should answer the message")
            s.verifier_en_vie()


if __name__ == "__main__":
    executer({"barre_boutons": barre_boutons, "kalmeno_boutons": kalmeno_boutons,
              "dico_actions": dico_actions, "preferences_reentree": preferences_reentree,
              "attente_verrou": attente_verrou,
              "sous_une_boite_modale": sous_une_boite_modale,
              "menu_au_bus": menu_au_bus, "kalmeno_menu_au_bus": kalmeno_menu_au_bus})
