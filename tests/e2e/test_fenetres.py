#!/usr/bin/env python3
"""Every window of both programs opened in turn, the way a user opens it,
and what a screen reader hears of it: each window, list, text field,
button and option must have a name, with no blank around it and no
zero-width character in any name or description. The run ends with each
program quit the ordinary way. The scenario prints every window it walked
and fails on the first run with the whole list of what it found unnamed."""

import os
import time

from pilote import Echec, Seance, action, commence_par, descendants, enfants, etape, etats, executer, nom, role, visible
from tavoro import Fiche, ecrire_groupe, ecrire_texte_depart, fenetre_principale, menu

TEXTE = ("Tom has a cat. The cat is black and it likes the sun. Tom and Emma feed the cat every day, "
         "and the cat sleeps on the mat. Emma likes the cat. The dog runs in the park with Tom. "
         "A bird sings in the tree near the house. The sun is hot and the sky is blue. "
         "Emma reads a book under the tree while the cat sleeps.")

# The roles a screen reader must be able to name.
NOMMES = {"frame", "dialog", "alert", "window", "list", "text", "password text", "entry", "push button",
          "check box", "radio button", "combo box", "spin button", "toggle button", "page tab", "slider",
          "menu item"}
# Controls whose name must say what they do: a sign or a number alone
# ("<", "1", "*****") does not.
BOUTONS = {"push button", "check box", "radio button", "toggle button"}
# Roles whose name must hold no blank or line break at either end (what
# they show may: a pupil's name filled to 20 letters, a word framed by
# blanks and line ends).
SANS_BLANCS = NOMMES | {"list item", "label"}
INVISIBLES = ("\u200b", "\u200c", "\u200d", "\u2060", "\ufeff")


FENETRES = {"frame", "dialog", "alert", "window"}


def boites(s):
    """The boxes the program shows now (messages, questions, dialogs)."""
    return [w for w in s.fenetres() if role(w) in ("alert", "dialog")]


class Releve:
    """The faults found, each once, and the windows walked."""

    def __init__(self):
        self.fautes = {}
        self.vues = []
        self._signatures = set()

    def faute(self, texte):
        self.fautes.setdefault(texte, None)

    def regarder(self, s, ou):
        """Walks every shown window of the program not walked in this
        state before."""
        for w in s.fenetres():
            signature = (role(w), nom(w), tuple(nom(a) for a in descendants(w, True)))
            if signature in self._signatures:
                continue
            self._signatures.add(signature)
            self.vues.append("%s: [%s] %r" % (ou, role(w), nom(w)))
            if not nom(w).strip():
                self.faute("%s: unnamed window [%s]" % (ou, role(w)))
            elif nom(w) != nom(w).strip():
                self.faute("%s: window [%s] %r has blanks around its name" % (ou, role(w), nom(w)))
            self._parcourir(w, "[%s] %r" % (role(w), nom(w)) if nom(w).strip() else ou)

    def _parcourir(self, a, fenetre):
        """a and what it holds; fenetre names the window it is in (a
        window inside a window, as Kalmeno's editors, counts as one)."""
        for c in enfants(a):
            if not visible(c):
                continue
            r, n = role(c), nom(c)
            if r == "menu bar":
                self._menus(c, fenetre)
                continue
            try:
                d = c.get_description() or ""
            except Exception:
                d = ""
            if r == "frame" and "focusable" not in etats(c):
                pass  # a drawn border, not a window
            elif r in NOMMES and not n.strip():
                self.faute("%s: unnamed %s%s" % (fenetre, r, _contexte(c)))
            elif r in BOUTONS and not any(ch.isalpha() for ch in n):
                self.faute("%s: [%s] %r names nothing" % (fenetre, r, n))
            elif r in SANS_BLANCS and n != n.strip():
                self.faute("%s: [%s] %r has blanks around its name" % (fenetre, r, n))
            if any(ch in n + d for ch in INVISIBLES):
                self.faute("%s: [%s] %r holds an invisible character" % (fenetre, r, n + " / " + d))
            self._parcourir(c, "[%s] %r" % (r, n) if r in FENETRES and n.strip() else fenetre)

    def _menus(self, barre, fenetre):
        """Every command of a menu bar, shown or not: a menu is read
        before it opens."""
        for c in descendants(barre):
            n = nom(c)
            if role(c) == "menu item" and n != n.strip():
                self.faute("%s: [menu item] %r has blanks around its name" % (fenetre, n))


def _contexte(a):
    """What stands beside an unnamed control, to find it: its neighbours'
    names."""
    try:
        voisins = [nom(v) for v in enfants(a.get_parent()) if nom(v).strip()]
    except Exception:
        voisins = []
    return " (beside %s)" % voisins[:4] if voisins else ""


# ---- Ways through Tavoro32 ------------------------------------------------------


# The button that closes a window, by the first of these captions it shows.
REPONSES = ("Cancel", "close", "End", "OK", "Ok", "OUI", "Yes", "NO!", "Close")


def principale(w):
    """The main window of Tavoro32: its menu bar begins with Text."""
    for c in enfants(w):
        if role(c) == "menu bar":
            return [nom(m) for m in enfants(c)[:1]] == ["Text"]
    return False


def montrees(s):
    """What the program shows now: each window by its role and name."""
    return [(role(w), nom(w)) for w in s.fenetres()]


def fermer(s, releve, ou, essais=8):
    """Every window above the main one walked and closed, the last opened
    first, by its button or Escape."""
    echappes = set()
    for _ in range(essais):
        releve.regarder(s, ou)
        autres = [w for w in s.fenetres() if not principale(w)]
        if not autres:
            return
        avant = montrees(s)
        haut = ([w for w in autres if role(w) in ("dialog", "alert")] or autres)[-1]
        boutons = s.chercher("push button", dans=haut)
        choix = [b for r in REPONSES for b in boutons if nom(b) == r]
        if choix:
            action(choix[0], "Press")
        elif (role(haut), nom(haut)) not in echappes:
            echappes.add((role(haut), nom(haut)))
            s.touches("Escape")
        elif boutons:
            action(boutons[-1], "Press")
        else:
            # A window with no button at all (the help): the window
            # manager's close.
            s.touches("alt+F4")
        # The window goes, or another opens over it (a question on the
        # way); a way that does nothing leaves it, and the next is tried.
        if s.guetter(lambda: montrees(s) != avant):
            s.attendre_repos()
    raise Echec("windows left open: %s" % [nom(w) for w in s.fenetres() if not principale(w)])


def exercice(*chemin, aide=True):
    """An exercise opened from the Exercises menu, its instruction box
    walked and answered; then, with aide, the same box opened again by the
    exercise window's own Help menu, left up for the walk."""
    def ouvrir(s, releve, ou):
        menu(s, "Exercises", *chemin)
        s.attendre(lambda: s.chercher("dialog") or s.chercher("push button", "End"),
                   "the exercise or its instruction box should open")
        # Its instruction box first.
        for boite in s.chercher("dialog"):
            releve.regarder(s, ou)
            action(s.chercher("push button", dans=boite)[-1], "Press")
        s.trouver("push button", "End")
        if aide:
            s.attendre(lambda: not s.chercher("dialog"), "the instruction box should close")
            fenetre = s.fenetre(contenant="End")
            s.cliquer(s.trouver("menu item", "Help", dans=fenetre))
            s.attendre(lambda: s.chercher("dialog"), "the exercise's Help menu should show its instruction box")
    return ouvrir


def par_menu(*chemin):
    def ouvrir(s, releve, ou):
        menu(s, *chemin)
        s.attendre(lambda: [w for w in s.fenetres() if not principale(w)], "a window should open")
        # Walked once it is filled.
        s.attendre_repos()
    return ouvrir


def choisir_eleve(s, releve, ou):
    """The picker of the toolbar, walked, and a pupil chosen with a click:
    the pupil's windows have something to show."""
    action(s.trouver("push button", "List of pupils"), "Press")
    picker = s.fenetre(contenant="Cancel")
    releve.regarder(s, ou)
    s.cliquer(s.trouver("list item", "Bruno", dans=picker))
    s.trouver("menu item", "Pupil:Bruno")
    # The group's instructions are on: the choice opens them a moment
    # later. They are waited for here, to be closed with this step; else
    # they could open during the next one, and untick the tutor it has
    # just switched on.
    s.fenetre(contenant="close")


def avec_mot_de_passe(*chemin, ensuite=None):
    """A teacher's window: the password box walked, then answered with the
    default password; ensuite(s, releve, ou) then works in the window."""
    def ouvrir(s, releve, ou):
        menu(s, *chemin)
        boite = s.fenetre(contenant=commence_par("Password"))
        releve.regarder(s, ou)
        s.attendre(lambda: "active" in etats(boite), "the password box should be the active window")
        s.taper("tavoro")
        s.touches("Return")
        s.attendre_absence(nom_=commence_par("Password"))
        s.attendre(lambda: [w for w in s.fenetres() if not principale(w)], "a window should open")
        s.attendre_repos()
        if ensuite:
            ensuite(s, releve, ou)
    return ouvrir


def eleve_selectionne(s, releve, ou):
    """In the teacher's list of pupils, a pupil selected with a click: the
    label above the list shows the name, and is walked."""
    liste = s.fenetre(contenant="Add")
    releve.regarder(s, ou)
    s.cliquer(s.trouver("list item", commence_par("Alice"), dans=liste))
    s.attendre(lambda: s.chercher("label", commence_par("Alice"), dans=liste),
               "the label of the list should show the pupil selected")
    releve.regarder(s, ou + ", a pupil selected")


def aide(s, releve, ou):
    """The help: a document a screen reader browses, not a label read out
    whole."""
    menu(s, "?", "Help")
    fenetre = s.fenetre(contenant=commence_par("Tavoro 32 - Help"))
    documents = [a for a in [fenetre] + s.chercher(dans=fenetre) if role(a) in ("document frame", "document text")]
    if not documents:
        releve.faute("%s: the help is a [%s], not a document" % (ou, role(fenetre)))


def conseil(s, releve, ou):
    """The tutor switched on from its menu: its advice opens at once; it
    is walked, refused, and the tutor switched off again, so that it opens
    over no other window."""
    menu(s, "?", "Teaching assistant")
    s.trouver("push button", "NO!")
    fermer(s, releve, ou)
    menu(s, "?", "Teaching assistant")


# (the window, how it is opened); each is then walked, and closed with
# whatever it opens on its way.
TAVORO = [
    ("the pupil picker, a pupil chosen", choisir_eleve),
    ("the tutor's advice", conseil),
    ("the cloze", exercice("Closure")),
    ("the reconstitution alone", exercice("Reconstitute", "alone")),
    ("the players' names of the reconstitution by two", par_menu("Exercises", "Reconstitute", "2 players")),
    ("frequent words", exercice("Frequent words")),
    ("flash words", exercice("Flash words")),
    ("mixed sentences", exercice("Mixed sentences")),
    ("incomplete sentences", exercice("Incomplete sentences")),
    ("sentences without spaces", exercice("Sentences without spaces")),
    ("fast reading", exercice("Fast reading")),
    ("similar words", exercice("Similar words")),
    ("the intruder", exercice("Intruder")),
    ("alphabetical order", exercice("Alphabetical order")),
    ("memory of pictures", exercice("Memory (pictures)", "alone")),
    ("memory of words", exercice("Memory (words)", "against computer", "Advanced")),
    ("the quiz", exercice("Quiz", aide=False)),
    ("the mixed text", exercice("Mixed text")),
    ("the text with errors", exercice("Text with errors")),
    ("the pupil's results", par_menu(commence_par("Pupil:"), "Results")),
    ("the progression chart", par_menu(commence_par("Pupil:"), "Progression")),
    ("the teacher's list of pupils",
     avec_mot_de_passe(commence_par("Pupil:"), "List of pupils", ensuite=eleve_selectionne)),
    ("the group picker", par_menu("Group: inconnue.tav", "List of groups")),
    ("the group's results", par_menu("Group: inconnue.tav", "Resultats of the group")),
    ("the groups' management", avec_mot_de_passe("Group: inconnue.tav", "Manage the groups")),
    ("the informations", par_menu("?", "Informations")),
    ("the dictionary", par_menu("?", "Dictionary")),
    ("the help", aide),
    ("the preferences", par_menu("?", "Preferences")),
    ("the teacher's password", par_menu("?", "Teacher")),
    ("the about box", par_menu("?", "About...")),
    ("the library", par_menu("Library")),
]


def tavoro(releve):
    def preparer(dossier):
        ecrire_texte_depart(dossier, TEXTE)
        ecrire_groupe(dossier, [Fiche("Alice", 12000, 70, 45, notes=[0, 6] + [0] * 14, nb_faits=[0, 2] + [0] * 14),
                                Fiche("Bruno", 9000, 60, 50, notes=[0, 5] + [0] * 14, nb_faits=[0, 1] + [0] * 14)])
        # The group's instructions shown at start.
        with open(os.path.join(dossier, "consigne.dat"), "wb") as f:
            f.write(b" 1 \r\n")

    with Seance("fenetres", preparer=preparer) as s:
        with etape("the about box at start"):
            s.trouver("push button", "Ok")
            releve.regarder(s, "start")
            action(s.trouver("push button", "Ok"), "Press")
            fenetre_principale(s)
        with etape("the group's instructions at start"):
            s.fenetre(contenant="close")
            releve.regarder(s, "instructions")
            action(s.trouver("push button", "close"), "Press")
        for quoi, ouvrir in TAVORO:
            debut = time.monotonic()
            with etape(quoi):
                # A box that opened by itself on the way (the tutor's) is
                # closed, and the window opened again.
                for essai in (1, 2):
                    try:
                        ouvrir(s, releve, quoi)
                        break
                    except Echec as e:
                        if essai == 2:
                            releve.faute("could not open %s: %s" % (quoi, e))
                    finally:
                        fermer(s, releve, quoi)
            print("%5.1f s %s" % (time.monotonic() - debut, quoi), flush=True)
        with etape("Quit"):
            menu(s, "Text", "Quit")
            try:
                fermer(s, releve, "quit")
            except Exception:
                pass  # the program may be gone before the last look
            code = s.attendre_fin()
            if code != 0:
                raise Echec("Tavoro32 ended with code %d" % code)


def kalmeno(releve):
    with Seance("fenetres_kalmeno", programme="Kalmeno") as s:
        with etape("the start form"):
            s.trouver("frame", "Toolbox")
            releve.regarder(s, "Kalmeno")
        for bouton_ in ("Quiz", "Intrder", "Frequent words", "Similar words", "Instructions"):
            with etape("the editor %s" % bouton_):
                cadres = {nom(a) for a in s.chercher("frame")}
                action(s.trouver("push button", bouton_), "Press")
                s.guetter(lambda: boites(s) or {nom(a) for a in s.chercher("frame")} - cadres)
                s.attendre_repos()
                # A message on the way (a missing file) walked and answered.
                for _ in range(3):
                    releve.regarder(s, "Kalmeno " + bouton_)
                    alertes = boites(s)
                    if not alertes:
                        break
                    avant = montrees(s)
                    action(s.chercher("push button", dans=alertes[-1])[0], "Press")
                    s.guetter(lambda: montrees(s) != avant)
                    s.attendre_repos()
        with etape("Kalmeno closed"):
            # Each editor left by its End, whatever it asks on the way, then
            # Quit in the Toolbox's File menu.
            for _ in range(12):
                if boites(s):
                    # Nothing saved on the way out.
                    releve.regarder(s, "Kalmeno closed")
                    boutons = s.chercher("push button", dans=boites(s)[-1])
                    choix = [b for r in ("No", "NO", "Cancel", "OK", "Ok") for b in boutons if nom(b) == r]
                    avant = montrees(s)
                    action((choix or boutons)[0], "Press")
                    s.guetter(lambda: montrees(s) != avant)
                    s.attendre_repos()
                    continue
                fins = s.chercher("push button", "End")
                if not fins:
                    break
                action(fins[0], "Press")
                s.attendre(lambda: boites(s) or len(s.chercher("push button", "End")) < len(fins),
                           "End should close its editor or ask something")
            else:
                raise Echec("the editors would not close: %s" % [nom(f) for f in s.chercher("frame")])
            menu(s, "File", "Quit")
            code = s.attendre_fin()
            if code != 0:
                raise Echec("Kalmeno ended with code %d" % code)


def fenetres():
    releve = Releve()
    try:
        tavoro(releve)
        kalmeno(releve)
    finally:
        print("windows walked:\n  " + "\n  ".join(releve.vues))
        if releve.fautes:
            print("found:\n  " + "\n  ".join(releve.fautes), flush=True)
    if releve.fautes:
        raise Echec("what a screen reader cannot name:\n  " + "\n  ".join(releve.fautes))


if __name__ == "__main__":
    executer({"fenetres": fenetres})
