#!/usr/bin/env python3
"""A pupil's whole session with the keyboard alone, from the about box to
the goodbye box: a pupil chosen, a cloze opened from its menu and answered
(capitals typed with Shift, the first-letter joker), the results saved and
the program ended cleanly, the pupil's record on disk folded as expected.
And every exercise left from the keyboard: Tab to End, then Space or
Enter; Sentences without spaces worked through with its buttons reached
by Tab and pressed by Space and Enter."""

import time

from pilote import (DELAI_COURT, Echec, Seance, action, commence_par, decrire, descendants, etape, etats,
                    executer, role, texte_de)
from tavoro import (Fiche, eleve_choisi, fenetre_principale, lire_groupe, menu_clavier,
                    passer_apropos, repondre_entree, seance, trous)

# Every word is the same, so the answer to every blank is known; under 300
# characters the cloze has 5 blanks.
TEXTE = " ".join(["Bread Bread Bread Bread Bread."] * 8)
# What the pupil types into the 5 blanks: capitals with Shift held, and
# the joker that writes the first letter.
REPONSES = ["Bread", "*read", "Bread", "*read", "Bread"]

ELEVES = [Fiche("Alice", 12000, 70, 45, notes=[0, 6] + [0] * 14, nb_faits=[0, 2] + [0] * 14), Fiche("Bruno")]


def actif(s, fenetre):
    s.attendre(lambda: "active" in etats(fenetre), "the window should be the active one")


def presser(s, contenant, bouton, touche):
    """In the window showing contenant, once it is the active one: Tab to
    the button, then the key. Returns the window."""
    fenetre = s.fenetre(contenant=contenant)
    actif(s, fenetre)
    s.tabuler_vers("push button", bouton)
    s.touches(touche)
    return fenetre


def refuser_conseil(s):
    """The tutor's advice, which opens by itself for a chosen pupil:
    answered NO! from the keyboard."""
    presser(s, "NO!", "NO!", "space")
    s.attendre_absence("push button", "NO!")


def choisir_dans_liste(s, liste, debut, essais=10):
    """Moves in a list with the arrow keys until the selected row begins
    with debut."""
    for _ in range(essais):
        choisi = [i for i in s.chercher("list item", dans=liste, montre=False) if "selected" in etats(i)]
        if choisi and choisi[0].get_name().startswith(debut):
            return
        s.deplacer_focus("Down")
    raise Echec("the arrow keys never selected %r" % debut)


def clavier_seul():
    with seance("clavier_seul", texte=TEXTE, fiches=ELEVES) as s:
        with etape("the about box opens on Ok: Enter answers it"):
            actif(s, s.fenetre(contenant="Fonts"))
            s.attendre_focus("push button", "Ok")
            s.touches("Return")
            s.attendre_absence("push button", "Fonts")
            principale = fenetre_principale(s)
            actif(s, principale)

        def ouvrir_picker():
            # Backwards from the text: the pupil's picture is next to last.
            s.tabuler_vers("push button", "List of pupils", touche="shift+Tab")
            s.touches("space")
            picker = s.fenetre(contenant="Cancel")
            actif(s, picker)
            return picker

        with etape("the pupil picker opened from the toolbar with Shift+Tab and Space"):
            ouvrir_picker()
        with etape("the picker's Cancel reached with Tab from the list, and back with Shift+Tab"):
            s.tabuler_vers(("list", "list item"), None)
            s.deplacer_focus("Down")
            s.tabuler_vers("push button", "Cancel", essais=2)
            s.tabuler_vers(("list", "list item"), None, touche="shift+Tab", essais=2)
            s.tabuler_vers("push button", "Cancel", touche="shift+Tab", essais=2)
        with etape("Cancel pressed with Space"):
            s.touches("space")
            s.attendre_absence("push button", "Cancel")
            actif(s, principale)
        with etape("the pupil picker opened again"):
            picker = ouvrir_picker()
        with etape("Bruno chosen with the arrow keys and Enter"):
            s.tabuler_vers(("list", "list item"), None)
            choisir_dans_liste(s, s.trouver("list", dans=picker), "Bruno")
            s.touches("Return")
            s.attendre_absence("push button", "Cancel")
            eleve_choisi(s, "Bruno")
        with etape("the tutor's advice refused"):
            refuser_conseil(s)

        with etape("the cloze opened from the Exercises menu with the keyboard"):
            menu_clavier(s, "Exercises", "Closure")
        with etape("its instruction box answered with Enter"):
            repondre_entree(s, commence_par("You must find the missing words."))
        with etape("Begin reached with Tab and pressed with Space"):
            exercice = presser(s, "Begin", "Begin", "space")
            s.attendre_focus("push button", "Next word")
        for i, reponse in enumerate(REPONSES):
            with etape("blank %d: %r typed, then Enter" % (i + 1, reponse)):
                s.taper(reponse)
                trou = trous(s, exercice)[i]
                s.attendre(lambda: trou.get_name() == "Bread",
                           "the blank should show 'Bread' (it shows %r)" % trou.get_name())
                s.touches("Return")
        with etape("the last answer ends the blanks"):
            s.attendre_absence("push button", "Next word")
        with etape("End reached with Tab and pressed with Space"):
            s.tabuler_vers("push button", "End")
            s.touches("space")
        with etape("the tutor's feedback answered with Enter"):
            repondre_entree(s, "Ok")
            s.attendre_absence("push button", "End")
        with etape("the tutor's advice, back on the text, refused"):
            refuser_conseil(s)

        with etape("Quit chosen in the Text menu with the keyboard"):
            menu_clavier(s, "Text", "Quit")
        with etape("the question about the results answered yes with Space"):
            question = s.fenetre(contenant=commence_par("Bruno"))
            actif(s, question)
            s.attendre_focus("push button", "OUI")
            s.touches("space")
        with etape("'Results are saved!' answered with Enter"):
            repondre_entree(s, "Results are saved!")
        with etape("the goodbye box answered with Enter"):
            au_revoir = s.fenetre(contenant="Goodbye!")
            actif(s, au_revoir)
            focus = s.focalise()
            if focus is None or role(focus) != "push button":
                raise Echec("the goodbye box's focus is on %s, not on a button" % (
                    decrire(focus) if focus is not None else "nothing"))
            s.touches("Return")
            code = s.attendre_fin()
            if code != 0:
                raise Echec("the program ended with code %d" % code)

        with etape("the group file after the save"):
            fiches = lire_groupe(s.dossier)
            noms = [f.nom for f in fiches]
            if noms != ["Alice", "Bruno"]:
                raise Echec("the group file holds %s, not Alice and Bruno" % noms)
            if fiches[0].octets() != ELEVES[0].octets():
                raise Echec("Alice's record changed: %r" % fiches[0])
            bruno = fiches[1]
            # Five right answers out of five: mark 10 in the cloze's slot,
            # comprehension 10 x the mark; the readability of the text is
            # folded in twice (choice of the pupil, end of the cloze).
            attendu = {"mark of the cloze": (bruno.notes[1], 10), "clozes done": (bruno.nb_faits[1], 1),
                       "comprehension": (bruno.comprehension, 100), "texts read": (bruno.nb_faits[15], 2)}
            faux = ["%s %d instead of %d" % (k, v[0], v[1]) for k, v in attendu.items() if v[0] != v[1]]
            if bruno.vitesse <= 0:
                faux.append("no reading speed")
            autres = [k for k in range(2, 15) if bruno.notes[k] or bruno.nb_faits[k]]
            if autres:
                faux.append("marks in other slots %s" % autres)
            if faux:
                raise Echec("Bruno's record %r: %s" % (bruno, "; ".join(faux)))


# The exercises of the toolbar, by the name of their picture, and what is
# typed once End has the focus (words typed there never press it, nor the
# blank between them).
EXERCICES = [
    ("Closure", ""), ("Reconstitute", ""), ("Frequent words", ""), ("Flash words", ""),
    ("Mixed sentences", ""), ("Incomplete sentences", ""), ("Sentences without spaces", ""),
    ("Fast reading", ""), ("Similar words", ""), ("Intruder", ""), ("Alphabetical order", "ab cd"),
    ("Memory (words)", ""), ("Memory (pictures)", ""), ("Quiz", ""), ("Mixed text", "ab cd"),
    ("Text with errors", ""),
]

TEXTE_EXERCICES = ("The lighthouse stands on the rock. Its light turns all night long. Ships pass far away "
                   "on the dark sea. The keeper climbs the stairs every evening. Birds sleep on the cliffs "
                   "near the old tower. In the morning the fog rolls in from the cold water.")


def fermer_boites(s, principale):
    """Answers with Enter every box left over the main window (an end's
    feedback or advice), until the main window is active again."""
    fin = time.monotonic() + DELAI_COURT * 3
    while "active" not in etats(principale):
        if time.monotonic() > fin:
            raise Echec("the main window never came back to the front")
        autres = [w for w in s.fenetres() if w != principale and "active" in etats(w)]
        if autres:
            s.touches("Return")
            # The next Return only once this box has taken this one.
            s.guetter(lambda: "active" not in etats(autres[0]))
        else:
            time.sleep(0.1)


def fin_au_clavier(touche):
    """Each exercise opened from its toolbar picture, then ended from the
    keyboard alone: Tab to End and the key."""
    def scenario():
        with seance("fin_clavier_" + touche.lower(), texte=TEXTE_EXERCICES) as s:
            principale = passer_apropos(s)
            fautes = []
            for nom, frappe in EXERCICES:
                with etape("%s opened from its picture" % nom):
                    action(s.trouver("push button", nom, dans=principale), "Press")
                    fenetre = s.fenetre(contenant="End")
                    actif(s, fenetre)
                try:
                    with etape("%s: Tab to End" % nom):
                        s.tabuler_vers("push button", "End")
                    if frappe:
                        with etape("%s: %r typed on End" % (nom, frappe)):
                            s.taper(frappe)
                            # The keys must not press End: once the program
                            # is at rest, End is still there.
                            s.attendre_repos()
                            if not s.chercher("push button", "End", dans=fenetre):
                                raise Echec("typing on End ended the exercise")
                            s.touches("Tab")
                            s.tabuler_vers("push button", "End")
                    with etape("%s: %s on End" % (nom, touche)):
                        s.touches(touche)
                        s.attendre_absence("push button", "End", delai=DELAI_COURT)
                except Echec as e:
                    s.constater(fautes, str(e))
                    # Out with the mouse, for the next exercise.
                    if s.chercher("push button", "End"):
                        s.cliquer(s.trouver("push button", "End"))
                        s.attendre_absence("push button", "End")
                fermer_boites(s, principale)
            if fautes:
                raise Echec("exercises not ended from the keyboard:\n  " + "\n  ".join(fautes))
    return scenario


def espaces_au_clavier():
    """Sentences without spaces with the keyboard alone: Space in the
    sentence puts a blank in and Enter there corrects it; Tab to Next and
    Enter gives the next sentence; Tab to Correction and Space corrects,
    without a blank put in; Tab to Next and Space gives the next sentence,
    again without a blank; Tab to End and Space ends the exercise."""
    with seance("espaces_au_clavier", texte=TEXTE_EXERCICES) as s:
        principale = passer_apropos(s)
        with etape("Sentences without spaces opened from its picture"):
            action(s.trouver("push button", "Sentences without spaces", dans=principale), "Press")
            fenetre = s.fenetre(contenant="Correction")
            actif(s, fenetre)
            phrase = s.attendre_focus("text", "Sentence")

        def corrigee():
            s.trouver("push button", "Next", dans=fenetre)
            s.attendre_absence("push button", "Correction", dans=fenetre)

        def suivante():
            s.trouver("push button", "Correction", dans=fenetre)
            s.attendre_absence("push button", "Next", dans=fenetre)

        def sans_blanc(quoi):
            lu = texte_de(phrase)
            if " " in lu:
                raise Echec("%s put a blank in the sentence: %r" % (quoi, lu))

        with etape("Space in the sentence puts a blank in"):
            sans_blanc("the opening")
            s.touches("space")
            s.attendre(lambda: texte_de(phrase).count(" ") == 1,
                       "the sentence should hold one blank (it reads %r)" % texte_de(phrase))
        with etape("Enter in the sentence corrects it"):
            s.touches("Return")
            corrigee()
        with etape("Tab to Next, Enter: the next sentence"):
            s.tabuler_vers("push button", "Next")
            s.touches("Return")
            suivante()
            s.attendre_focus("text", "Sentence")
            sans_blanc("Enter on Next")
        with etape("Tab to Correction, Space corrects the sentence"):
            s.tabuler_vers("push button", "Correction")
            s.touches("space")
            corrigee()
            sans_blanc("Space on Correction")
        with etape("Tab to Next, Space: the next sentence"):
            s.tabuler_vers("push button", "Next")
            s.touches("space")
            suivante()
            s.attendre_focus("text", "Sentence")
            sans_blanc("Space on Next")
        with etape("Tab to End, Space ends the exercise"):
            s.tabuler_vers("push button", "End")
            s.touches("space")
            s.attendre_absence("push button", "End")


# Kalmeno's editors: the picture of the start form that opens each, the
# caption of its window, and the frame's caption once it is in front (the
# frequent-words editor opens at its design size, which the frame's caption
# does not name).
EDITEURS = [
    ("Similar words", "Similar words", "Util_tavoro - [Similar words]"),
    ("Quiz", "Quiz", "Util_tavoro - [Quiz]"),
    ("Intrder", "Intrder", "Util_tavoro - [Intrder]"),
    ("Frequent words", "Frequent words", "Util_tavoro"),
    ("Instructions", "Instruction", "Util_tavoro - [Instruction]"),
]


def arrets(fenetre):
    """The controls of a window the keyboard can use, in their order."""
    return [a for a in descendants(fenetre, True) if "focusable" in etats(a) and "enabled" in etats(a)
            and role(a) not in ("frame", "list item")]


def focus_parmi(controles):
    """The index of the one of these controls that has the focus (a list
    has it with its item), or None."""
    for i, a in enumerate(controles):
        if "focused" in etats(a):
            return i
    return None


def tour(s, controles, touche):
    """The controls the focus goes through from the focused one, one key
    at a time, until it has gone round: their indexes, or what outside
    them had the focus."""
    vus = [focus_parmi(controles)]
    for _ in controles:
        s.touches(touche)
        # The focus mostly moves at once; else the program is waited for at
        # rest (a loaded machine may not have taken the key yet).
        if not s.guetter(lambda: focus_parmi(controles) != vus[-1], 0.5):
            s.attendre_repos()
        i = focus_parmi(controles)
        if i is None:
            f = s.focalise()
            vus.append("outside: " + (decrire(f) if f is not None else "nothing"))
            break
        vus.append(i)
    return vus


def kalmeno_clavier():
    """Each editor opened from the start form with Tab and Space: it comes
    to the front with the keyboard in its first control (the similar-words
    editor also after its "don't exist" box, on a folder without its
    file), Tab and Shift+Tab go round all its controls in order and never
    to the start form behind it, and Shift+Tab to End and Space close it."""
    with Seance("kalmeno_clavier", programme="Kalmeno") as s:
        cadre = s.fenetre(contenant="Toolbox")
        fautes = []
        for image, titre, legende in EDITEURS:
            with etape("%s opened from its picture with Tab and Space" % image):
                s.attendre(lambda: "active" in etats(cadre), "the frame should be the active window")
                s.tabuler_vers("push button", image)
                s.touches("space")
                if image == "Similar words":
                    repondre_entree(s, "File <discrim.lim> don't exist!")
                editeur = s.trouver("frame", titre)
            with etape("%s in front, the keyboard in its first control" % image):
                s.attendre(lambda: cadre.get_name() == legende and "active" in etats(cadre),
                           "the frame should be active with the caption %r (it shows %r)" % (
                               legende, cadre.get_name()))
                controles = arrets(editeur)
                s.attendre(lambda: focus_parmi(controles) == 0,
                           "the focus should be on %s" % decrire(controles[0]))
                if image == "Similar words":
                    vides = [texte_de(a) for a in controles if role(a) == "text"]
                    if len(vides) != 6 or any(vides):
                        raise Echec("one empty series expected; the fields hold %r" % vides)
            n = len(controles)
            for touche, ordre in (("Tab", list(range(n)) + [0]), ("shift+Tab", [0] + list(range(n - 1, -1, -1)))):
                vus = tour(s, controles, touche)
                if vus != ordre:
                    s.constater(fautes, "%s, %s: the focus went through %s, not %s, of %s" % (
                        image, touche, vus, ordre, [decrire(a) for a in controles]))
            with etape("%s closed with Shift+Tab to End (its last control) and Space" % image):
                s.tabuler_vers("push button", "End", touche="shift+Tab")
                s.touches("space")
                s.attendre_absence("frame", titre)
                s.attendre(lambda: cadre.get_name() == "Util_tavoro - [Toolbox]",
                           "the start form should be in front again")
        if fautes:
            raise Echec("editors the keyboard does not go round:\n  " + "\n  ".join(fautes))


if __name__ == "__main__":
    executer({"clavier_seul": clavier_seul, "fin_clavier_espace": fin_au_clavier("space"),
              "fin_clavier_entree": fin_au_clavier("Return"), "kalmeno_clavier": kalmeno_clavier,
              "espaces_au_clavier": espaces_au_clavier})
