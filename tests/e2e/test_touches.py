#!/usr/bin/env python3
"""Keys typed into the answers of the exercises, as a real keyboard sends
them: Shift held down for a capital or a sign, and one key pressed while
another is still down (fast typists do it all the time); and a word of
the tutor's hint popup reached and picked with the keys alone."""

from pilote import DELAI_COURT, Echec, decrire, etape, etats, executer, nom, role
from tavoro import menu, passer_apropos, seance, trous

# Every word is the same: whichever word a blank hides, the answer is known.
TEXTE_MOTS = " ".join(["Bread Bread Bread Bread Bread."] * 8)

# Each mark of the punctuation list once, in the order of the blanks.
TEXTE_SIGNES = ("Where is Tom? He is in the garden! Look: he plants roses, tulips and daisies. "
                "His sister helps him; she carries the water. They work until the sun goes down.")


def frapper(s, touches):
    """One case's keys: ("taper", text) types it; ("tenir", a, b) presses
    b while a is held."""
    genre = touches[0]
    if genre == "taper":
        s.taper(touches[1])
    elif genre == "tenir":
        s.enfoncer(touches[1])
        s.enfoncer(touches[2])
        s.relacher(touches[2])
        s.relacher(touches[1])
    else:
        raise ValueError(genre)


def essayer_cas(s, fenetre, cas):
    """Types each case into the current (first) blank, reads what the blank
    shows, and empties it again. Returns the cases that went wrong."""
    fautes = []
    for quoi, touches, attendu in cas:
        frapper(s, touches)
        trou = trous(s, fenetre)[0]
        try:
            s.attendre(lambda: trou.get_name() == attendu, "the blank should show %r" % attendu, delai=DELAI_COURT)
        except Echec:
            fautes.append("%s: typed %r, the blank shows %r instead of %r" % (
                quoi, touches[1:], trou.get_name(), attendu))
        s.touches(*["BackSpace"] * (len(trou.get_name()) + 1))
        s.attendre(lambda: trou.get_name() == "", "the blank should be empty again", delai=DELAI_COURT)
    return fautes


# (what is tried, keys, what the blank must show)
CAS_MOTS = [
    ("Shift held for a capital", ("taper", "Bread"), "Bread"),
    ("the first-letter joker *", ("taper", "*read"), "Bread"),
    ("a key pressed while another is held", ("tenir", "b", "r"), "br"),
    ("lower case only", ("taper", "bread"), "bread"),
]

CAS_SIGNES = [
    ("question mark", ("taper", "?"), "?"),
    ("exclamation mark", ("taper", "!"), "!"),
    ("colon", ("taper", ":"), ":"),
    ("full stop (no Shift)", ("taper", "."), "."),
]


def essayer_exercice(nom_test, texte, commande, cas, liste=None):
    """Opens an exercise of blanks from its menu (with the mouse), chooses
    its list of words when it has one, presses Begin, then tries each
    case of keys in the first blank."""
    with seance(nom_test, texte=texte) as s:
        with etape("open %s%s" % (commande, " on the list %r" % liste if liste else "")):
            passer_apropos(s)
            menu(s, "Exercises", commande)
            s.cliquer(s.trouver("push button", "OK"))
            if liste:
                s.cliquer(s.trouver("combo box"))
                s.cliquer(s.trouver("list item", liste))
                s.attendre(lambda: s.trouver("combo box").get_name() == liste,
                           "the list chosen should be %r" % liste)
            s.cliquer(s.trouver("push button", "Begin"))
            fenetre = s.fenetre(contenant="Next word")
            s.attendre_focus("push button", "Next word")
        fautes = essayer_cas(s, fenetre, cas)
        if fautes:
            raise Echec("keys lost in %s:\n  %s" % (commande, "\n  ".join(fautes)))


def touches_closure():
    essayer_exercice("touches_closure", TEXTE_MOTS, "Closure", CAS_MOTS)


def touches_ponctuation():
    essayer_exercice("touches_ponctuation", TEXTE_SIGNES, "Frequent words", CAS_SIGNES, liste="punctuation")


def mot_d_aide_au_clavier():
    """The tutor on, a wrong answer in the cloze brings the popup of the
    words to choose from: Tab goes from its OK to a word, Down to the next
    one, Up back to the first, Space picks it; the popup goes and the blank
    shows the word (every word of the text is the same, so any word picked
    is the answer; OK would leave the blank empty)."""
    with seance("mot_d_aide_au_clavier", texte=TEXTE_MOTS) as s:
        with etape("the tutor on"):
            passer_apropos(s)
            # On from the start, unless the group's instructions showed.
            if "checked" not in etats(s.trouver("menu item", "Teaching assistant", montre=False)):
                menu(s, "?", "Teaching assistant")
                s.attendre(lambda: "checked" in etats(s.trouver("menu item", "Teaching assistant", montre=False)),
                           "the tutor's menu item should be checked")
        with etape("a wrong answer in the cloze, Tab: the hint popup"):
            menu(s, "Exercises", "Closure")
            s.cliquer(s.trouver("push button", "OK"))
            s.cliquer(s.trouver("push button", "Begin"))
            fenetre = s.fenetre(contenant="Next word")
            s.attendre_focus("push button", "Next word")
            s.taper("xq")
            s.attendre(lambda: nom(trous(s, fenetre)[0]) == "xq", "the blank should show xq")
            s.touches("Tab")
            s.fenetre(role_="dialog", contenant="Bread")
            s.attendre_focus("push button", "OK")
        with etape("Tab to a word, Down to the next"):
            s.deplacer_focus("Tab")
            premier = s.focalise()
            if premier is None or role(premier) != "label" or nom(premier) != "Bread":
                raise Echec("Tab from OK went to %s, not to a word" % (
                    decrire(premier) if premier is not None else "nothing"))
            avant = premier.get_index_in_parent()
            s.deplacer_focus("Down")
            second = s.focalise()
            if second is None or nom(second) != "Bread" or second.get_index_in_parent() == avant:
                raise Echec("Down from the first word went to %s" % (
                    decrire(second) if second is not None else "nothing"))
        with etape("Up back to the first word, Space picks it"):
            s.deplacer_focus("Up")
            retour = s.focalise()
            if retour is None or retour.get_index_in_parent() != avant:
                raise Echec("Up from the second word went to %s, not back to the first" % (
                    decrire(retour) if retour is not None else "nothing"))
            s.touches("space")
            s.attendre(lambda: not [w for w in s.fenetres() if role(w) == "dialog"],
                       "Space on a word should close the popup")
            s.attendre(lambda: nom(trous(s, fenetre)[0]) == "Bread",
                       "the blank should show the word picked, not %r" % nom(trous(s, fenetre)[0]))


if __name__ == "__main__":
    executer({"touches_closure": touches_closure, "touches_ponctuation": touches_ponctuation,
              "mot_d_aide_au_clavier": mot_d_aide_au_clavier})
