#!/usr/bin/env python3
"""The program's boxes answered from the keyboard: a message with one OK
closes with Enter or Escape, an input box takes the typed text at once,
the goodbye box ends the program with Enter or Space."""

from pilote import DELAI_COURT, Echec, commence_par, decrire, etape, etats, executer, role, texte_de
from tavoro import fenetre_principale, lire_groupe, menu, passer_apropos, seance


def fermee_par(s, ouvrir, texte, touche, fautes):
    """Opens a box showing texte (a name or a predicate) and presses one
    key: the box must go."""
    quoi = getattr(texte, "description", repr(texte))
    ouvrir()
    boite = s.fenetre(contenant=texte)
    s.attendre(lambda: "active" in etats(boite), "the box %s should be the active window" % quoi)
    s.touches(touche)
    try:
        s.attendre(lambda: not s.chercher(nom_=texte), "", delai=DELAI_COURT)
        return
    except Echec:
        s.constater(fautes, "%s leaves the box %s open" % (touche, quoi))
    # Left as it was found for the next case.
    s.cliquer(s.trouver("push button", "OK", dans=boite))
    s.attendre_absence(nom_=texte)


def boites_message():
    """Boxes whose only button is OK: Enter (either key) and Escape answer
    them, as on any desktop."""
    fautes = []
    with seance("boites_message") as s:
        principale = passer_apropos(s)
        texte = s.trouver("text", dans=principale)

        def fermer_exercice():
            # The exercise opens behind its instruction box: closed at once.
            s.cliquer(s.trouver("push button", "End"))
            s.attendre_absence("push button", "End")
            fenetre_principale(s)

        # (the box, how it is brought up, the text it shows, what follows it)
        boites = [
            ("a message", lambda: s.cliquer(texte, 3), "locked text!", None),
            ("an instruction box", lambda: menu(s, "Exercises", "Closure"),
             commence_par("You must find the missing words."), fermer_exercice),
        ]
        for quoi, ouvrir, montre, ensuite in boites:
            for touche in ("Return", "KP_Enter", "Escape"):
                with etape("%s and the key %s" % (quoi, touche)):
                    fermee_par(s, ouvrir, montre, touche, fautes)
                    if ensuite:
                        ensuite()
        if fautes:
            raise Echec("boxes that ignore their keys:\n  " + "\n  ".join(fautes))


def terminer_exercice_espaces(s):
    """Sentences without spaces, corrected once and ended: results wait to
    be saved under a name not given yet."""
    menu(s, "Exercises", "Sentences without spaces")
    s.cliquer(s.trouver("push button", "OK"))
    s.cliquer(s.trouver("push button", "Correction"))
    s.trouver("push button", "Next")
    s.cliquer(s.trouver("push button", "End"))
    s.attendre_absence("push button", "End")


def bouton_au_revoir(s):
    """The only control of the goodbye box that can be pressed."""
    boite = s.fenetre(contenant="Goodbye!")
    boutons = [a for a in s.chercher(dans=boite) if role(a) in ("push button", "image")]
    if not boutons:
        raise Echec("the goodbye box has nothing to press")
    return boite, boutons[-1]


def nom_eleve_saisi():
    """The name asked for a pupil's first results: typed at once, it must
    land in the name field."""
    with seance("nom_eleve_saisi") as s:
        with etape("an exercise done before any pupil is chosen"):
            passer_apropos(s)
            terminer_exercice_espaces(s)
        with etape("Quit, and yes to the question about the results"):
            menu(s, "Text", "Quit")
            s.fenetre(contenant="new:\nSave the results ?")
            s.cliquer(s.trouver("push button", "OUI"))
        with etape("the box 'Pupils name:' opens with the focus in its field"):
            boite = s.fenetre(contenant="Pupils name:")
            s.attendre_focus("text")
            s.taper("Zoe")
            champ = s.trouver("text", dans=boite)
            s.attendre(lambda: texte_de(champ) == "Zoe", "the name field should hold what was typed")
            s.cliquer(s.trouver("push button", "OK", dans=boite))
        with etape("the results saved, then the goodbye box"):
            s.fenetre(contenant="Results are saved!")
            s.cliquer(s.trouver("push button", "OK"))
            _, bouton = bouton_au_revoir(s)
            s.cliquer(bouton)
            code = s.attendre_fin()
            if code != 0:
                raise Echec("the program ended with code %d" % code)
        with etape("the group file holds the new pupil with the mark"):
            fiches = lire_groupe(s.dossier)
            if [f.nom for f in fiches] != ["Zoe"] or fiches[0].nb_faits[7] != 1:
                raise Echec("the group file holds %r" % fiches)


def mot_de_passe_preferences():
    """The teacher changes a setting of the preferences from the keyboard:
    the password field that the change brings up takes the typed password
    at once, and OK with it saves the setting."""
    reglage = "of the record of the results"
    with seance("mot_de_passe_preferences") as s:
        passer_apropos(s)
        with etape("the first setting switched with Space"):
            menu(s, "?", "Preferences")
            prefs = s.fenetre(role_="dialog", contenant="Display of instructions")
            s.attendre_focus("check box", reglage)
            s.touches("space")
            s.attendre(lambda: "checked" in etats(s.trouver("check box", reglage, dans=prefs)),
                       "the setting should be ticked")
        with etape("the password field shown with the focus"):
            s.trouver("password text", dans=prefs)
            s.attendre_focus("password text")
            s.taper("tavoro")
            s.cliquer(s.trouver("push button", "OK", dans=prefs))
            s.attendre_absence(nom_="Display of instructions")
        with etape("the setting kept when the preferences open again"):
            menu(s, "?", "Preferences")
            prefs = s.fenetre(role_="dialog", contenant="Display of instructions")
            s.attendre(lambda: "checked" in etats(s.trouver("check box", reglage, dans=prefs)),
                       "the setting should have been saved")


def boite_au_revoir():
    """The goodbye box: its button is a named push button with the focus,
    and Enter or Space on it ends the program cleanly."""
    fautes = []
    for touche in ("Return", "space"):
        with seance("boite_au_revoir_" + touche) as s:
            with etape("Quit through the menu"):
                passer_apropos(s)
                menu(s, "Text", "Quit")
            with etape("the goodbye box"):
                boite, bouton = bouton_au_revoir(s)
                s.attendre(lambda: "active" in etats(boite), "the goodbye box should be active")
                if role(bouton) != "push button" or not bouton.get_name():
                    s.constater(fautes, "the goodbye box's button is %s, not a named push button" % decrire(bouton))
                if "focused" not in etats(bouton):
                    s.constater(fautes, "the goodbye box's button has no focus")
            s.touches(touche)
            try:
                code = s.attendre_fin(DELAI_COURT)
                if code != 0:
                    fautes.append("%s: the program ended with code %d" % (touche, code))
            except Echec:
                s.constater(fautes, "%s leaves the goodbye box open" % touche)
    if fautes:
        raise Echec("\n  ".join(["the goodbye box from the keyboard:"] + fautes))


def clavier_apres_message():
    """Sentences without spaces: a right click brings "Utilisez le bouton de
    gauche svp!"; once it is closed, Enter must run the correction again.
    There is no window manager here, as on a station that runs the program
    alone: the program itself must give the keyboard back to the exercise
    when its box closes."""
    message = "Utilisez le bouton de gauche svp!"

    def par_souris(s, boite):
        s.cliquer(s.trouver("push button", "OK", dans=boite))

    def par_clavier(s, boite):
        s.touches("Return")

    fautes = []
    with seance("clavier_apres_message", gestionnaire=False) as s:
        with etape("the exercise opened with the mouse"):
            passer_apropos(s)
            menu(s, "Exercises", "Sentences without spaces")
            s.cliquer(s.trouver("push button", "OK"))
            exercice = s.fenetre(contenant="Correction")
            phrase = s.trouver("text", dans=exercice)
            # A click in the sentence (it puts a blank there) makes the
            # window the one that takes the keys.
            s.cliquer(phrase)
            s.attendre(lambda: "active" in etats(exercice), "the exercise should be the active window")
        for fermer, comment in ((par_souris, "the mouse on its OK"), (par_clavier, "Return")):
            with etape("the message closed with %s, then Enter" % comment):
                s.cliquer(phrase, 3)
                boite = s.fenetre(contenant=message)
                fermer(s, boite)
                s.attendre_absence(nom_=message)
                s.touches("Return")
                try:
                    s.trouver("push button", "Next", dans=exercice, delai=DELAI_COURT)
                except Echec:
                    s.constater(fautes, "after the message closed with %s, Enter does not correct" % comment)
                    s.cliquer(s.trouver("push button", "Correction", dans=exercice))
                # The next sentence, for the next case.
                s.cliquer(s.trouver("push button", "Next", dans=exercice))
                s.trouver("push button", "Correction", dans=exercice)
                s.cliquer(phrase)
        if fautes:
            raise Echec("\n  ".join(["the keyboard lost after a message:"] + fautes))


if __name__ == "__main__":
    executer({"boites_message": boites_message, "nom_eleve_saisi": nom_eleve_saisi,
              "boite_au_revoir": boite_au_revoir, "clavier_apres_message": clavier_apres_message,
              "mot_de_passe_preferences": mot_de_passe_preferences})
