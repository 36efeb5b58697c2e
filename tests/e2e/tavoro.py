"""What the scenarios of Tavoro32 share: the files laid into the copied
program folder before the start, the pupil records read back afterwards,
and the usual ways through the program's first boxes and menus."""

import os
import struct

from pilote import Echec, Seance, commence_par, decrire, etats, role

# One pupil record of a group file: name (20 bytes), speed, comprehension,
# efficiency (signed 32-bit), 15 marks and 15 counts (signed 16-bit).
_FICHE = struct.Struct("<20s3i15h15h")
assert _FICHE.size == 92


class Fiche:
    def __init__(self, nom, vitesse=0, comprehension=0, efficacite=0, notes=None, nb_faits=None):
        self.nom = nom
        self.vitesse = vitesse
        self.comprehension = comprehension
        self.efficacite = efficacite
        # Index 1 to 15 as the program counts the slots; index 0 unused.
        self.notes = list(notes) if notes else [0] * 16
        self.nb_faits = list(nb_faits) if nb_faits else [0] * 16

    def octets(self):
        return _FICHE.pack(self.nom.encode("cp1252").ljust(20, b" ")[:20], self.vitesse,
                           self.comprehension, self.efficacite, *self.notes[1:16], *self.nb_faits[1:16])

    @classmethod
    def lire(cls, octets):
        champs = _FICHE.unpack(octets)
        return cls(champs[0].decode("cp1252").rstrip(" "), champs[1], champs[2], champs[3],
                   [0] + list(champs[4:19]), [0] + list(champs[19:34]))

    def __repr__(self):
        return "Fiche(%r, vitesse=%d, comprehension=%d, efficacite=%d, notes=%s, nb_faits=%s)" % (
            self.nom, self.vitesse, self.comprehension, self.efficacite, self.notes[1:], self.nb_faits[1:])


def ecrire_groupe(dossier, fiches, fichier="inconnue.tav"):
    with open(os.path.join(dossier, fichier), "wb") as f:
        for fiche in fiches:
            f.write(fiche.octets())


def lire_groupe(dossier, fichier="inconnue.tav"):
    with open(os.path.join(dossier, fichier), "rb") as f:
        brut = f.read()
    if len(brut) % 92:
        raise Echec("%s is %d bytes long, not a whole number of records" % (fichier, len(brut)))
    return [Fiche.lire(brut[i:i + 92]) for i in range(0, len(brut), 92)]


def ecrire_texte_depart(dossier, texte):
    """The text the program opens at start (Windows-1252, CR LF)."""
    with open(os.path.join(dossier, "intro.txt"), "wb") as f:
        f.write(texte.replace("\n", "\r\n").encode("cp1252"))


def preparer(texte=None, fiches=None):
    """A preparation of the copied program folder: the start text and the
    pupils of the default group."""
    def faire(dossier):
        if texte is not None:
            ecrire_texte_depart(dossier, texte)
        if fiches is not None:
            ecrire_groupe(dossier, fiches)
    return faire


def seance(nom_test, texte=None, fiches=None, **options):
    return Seance(nom_test, preparer=preparer(texte, fiches), **options)


# ---- The way in -------------------------------------------------------------------


def passer_apropos(s):
    """Closes the about box of the start with the mouse and waits for the
    main window."""
    s.cliquer(s.trouver("push button", "Ok"))
    return fenetre_principale(s)


def fenetre_principale(s, delai=None):
    return s.fenetre(contenant="Exercises", delai=delai)


def menu(s, *chemin):
    """A menu command chosen with the mouse: each caption in turn."""
    for legende in chemin:
        s.cliquer(s.trouver("menu item", legende))


def menu_clavier(s, titre, *commandes, essais=20):
    """A menu command chosen with the keyboard alone: Alt to the menu bar,
    Right to the menu titled titre, Down to open it, Down to each command
    (Right opens a submenu) and Return on the last."""
    s.touches("alt")
    s.attendre(lambda: _focus_dans_menus(s), "Alt should put the focus on the menu bar")
    _aller_a(s, titre, "Right", essais)
    s.deplacer_focus("Down")
    for commande in commandes:
        _aller_a(s, commande, "Down", essais)
        s.touches("Return" if commande == commandes[-1] else "Right")


def _focus_dans_menus(s):
    f = s.focalise()
    return f is not None and role(f) in ("menu bar", "menu item", "menu")


def _aller_a(s, legende, touche, essais):
    vus = []
    for _ in range(essais):
        f = s.focalise()
        if f is not None and role(f) == "menu item" and f.get_name() == legende:
            return
        vus.append(decrire(f) if f is not None else "nothing")
        s.deplacer_focus(touche)
    raise Echec("%s never reached the menu item %r; the focus went through: %s" % (
        touche, legende, " | ".join(dict.fromkeys(vus))))


def repondre_entree(s, texte):
    """The box that shows texte, once it is the active window, answered
    with Enter: it must go."""
    boite = s.fenetre(contenant=texte)
    s.attendre(lambda: "active" in etats(boite), "the box showing %s should be the active window" % (
        texte.description if callable(texte) else repr(texte)))
    s.touches("Return")
    s.attendre_absence(nom_=texte)


def trous(s, fenetre):
    """The blanks of a cloze window in their order: its labels outside the
    bottom strip (the strip is the panel that holds End)."""
    bande = s.trouver("push button", "End", dans=fenetre).get_parent()
    return [l for l in s.chercher("label", dans=fenetre) if l.get_parent() != bande]


def eleve_choisi(s, nom):
    """Waits for the pupil menu to name this pupil."""
    return s.trouver("menu item", commence_par("Pupil:" + nom))


def liste_selectionnee(s, liste):
    for item in s.chercher("list item", dans=liste):
        if "selected" in etats(item):
            return item
    return None
