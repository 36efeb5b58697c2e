#!/usr/bin/env python3
"""The session ends under the program: the computer shut down or the user
logged out sends it SIGTERM, a closed terminal SIGHUP. Nobody can answer
any more. The mark a pupil earned is saved as Yes to "Save the results ?"
saves it, the progression record appended and her busy flag let go, and
the program ends within seconds, whatever box is open; a group file that
another station holds past the wait is left whole. Kalmeno ends cleanly."""

import fcntl
import os
import signal

from pilote import Echec, Seance, commence_par, etape, executer
from tavoro import Fiche, eleve_choisi, menu, passer_apropos, seance
from test_boites import bouton_au_revoir, terminer_exercice_espaces

# One sentence, long enough for the program (100 characters at least):
# every run of the exercise shows the same one.
TEXTE = ("The little cat sleeps on the warm mat near the kitchen door while the old dog watches the "
         "children play in the garden.\n")

# Anna has done Sentences without spaces (slot 7) once before.
FICHES = [Fiche("Anna", 1200, 60, 150, notes=[0] * 7 + [8] + [0] * 8, nb_faits=[0] * 7 + [1] + [0] * 8),
          Fiche("Bob", 900, 40, 90)]


def nouvelle_seance(nom_test):
    return seance(nom_test, texte=TEXTE, fiches=FICHES)


def octets(s, fichier):
    chemin = os.path.join(s.dossier, fichier)
    if not os.path.exists(chemin):
        return b""
    with open(chemin, "rb") as f:
        return f.read()


def drapeaux(s):
    dossier = os.path.join(s.dossier, "flags")
    return sorted(os.listdir(dossier)) if os.path.isdir(dossier) else []


def note_gagnee(s):
    """Anna chosen in the pupil picker, then a mark earned: Sentences
    without spaces, Correction, End. Her busy flag is held."""
    principale = passer_apropos(s)
    with etape("Anna chosen in the pupil picker"):
        s.cliquer(s.trouver("push button", "List of pupils", dans=principale))
        picker = s.fenetre(contenant="Cancel")
        s.cliquer(s.trouver("list item", commence_par("Anna"), dans=picker))
        eleve_choisi(s, "Anna")
    with etape("the teaching assistant, which offers its advice at once, sent away"):
        s.cliquer(s.trouver("push button", "Quit Teaching assistant"))
        s.attendre_absence("push button", "Quit Teaching assistant")
    with etape("a mark earned: Sentences without spaces, Correction, End"):
        terminer_exercice_espaces(s)
    if len(drapeaux(s)) != 1:
        raise Echec("Anna's busy flag should be held; the flags folder holds %s" % drapeaux(s))


def sauvegarde_par_oui(nom_test):
    """What a save writes: the same mark, saved by Quit and Yes. The group
    and progression files afterwards."""
    with nouvelle_seance(nom_test + "_par_oui") as s:
        note_gagnee(s)
        with etape("Quit, Yes, the results saved, goodbye"):
            menu(s, "Text", "Quit")
            s.fenetre(contenant="Anna:\nSave the results ?")
            s.cliquer(s.trouver("push button", "OUI"))
            s.fenetre(contenant="Results are saved!")
            s.cliquer(s.trouver("push button", "OK"))
            _, bouton = bouton_au_revoir(s)
            s.cliquer(bouton)
            s.attendre_fin()
        groupe, progression = octets(s, "inconnue.tav"), octets(s, "inconnue.pro")
    if groupe == b"".join(f.octets() for f in FICHES) or len(progression) != 36:
        raise Echec("the save by Yes should change Anna's record and append one progression record")
    return groupe, progression


def terminer_par(s, numero):
    """Sends the signal: the program must end of itself, code 0, within the
    wait of a scenario."""
    s.processus.send_signal(numero)
    code = s.attendre_fin()
    if code != 0:
        raise Echec("after %s the program ended with code %d" % (signal.Signals(numero).name, code))


def verifier_sauvegarde(s, attendu):
    groupe, progression = attendu
    if octets(s, "inconnue.tav") != groupe:
        raise Echec("the group file differs from what a save by Yes writes: %r" % lire(s))
    if octets(s, "inconnue.pro") != progression:
        raise Echec("the progression file should hold the one record of the save; it holds %d bytes"
                    % len(octets(s, "inconnue.pro")))
    if drapeaux(s):
        raise Echec("the busy flag is left behind: %s" % drapeaux(s))


def lire(s):
    brut = octets(s, "inconnue.tav")
    return [Fiche.lire(brut[i:i + 92]) for i in range(0, len(brut) - len(brut) % 92, 92)]


def tenir_groupe(s):
    """Another station's lock on the group file, until the descriptor is
    closed (a process's lock conflicts with the program's open-file locks)."""
    autre = os.open(os.path.join(s.dossier, "inconnue.tav"), os.O_RDWR)
    fcntl.lockf(autre, fcntl.LOCK_EX | fcntl.LOCK_NB)
    return autre


def attente_dans_le_noyau(s):
    """Whether the program's lock request on the group file waits in the
    kernel (a line "->" of /proc/locks for its inode)."""
    inode = ":%d " % os.stat(os.path.join(s.dossier, "inconnue.tav")).st_ino
    with open("/proc/locks") as f:
        return any("->" in ligne and inode in ligne for ligne in f)


def fin_par_signal():
    """SIGTERM and SIGHUP at rest, the mark not saved yet: it is saved."""
    attendu = sauvegarde_par_oui("fin_par_signal")
    for numero in (signal.SIGTERM, signal.SIGHUP):
        nom_signal = signal.Signals(numero).name
        with nouvelle_seance("fin_par_%s" % nom_signal.lower()) as s:
            note_gagnee(s)
            with etape("%s: the program ends of itself" % nom_signal):
                terminer_par(s, numero)
            with etape("%s: the mark saved as Yes saves it, the flag gone" % nom_signal):
                verifier_sauvegarde(s, attendu)


def signal_sous_une_boite():
    """SIGTERM while a box waits for an answer that will never come: the
    question of Quit, the teacher's password box. The exit happens without
    their answers, the mark saved."""
    attendu = sauvegarde_par_oui("signal_sous_une_boite")

    def question(s):
        menu(s, "Text", "Quit")
        s.fenetre(contenant="Anna:\nSave the results ?")

    def mot_de_passe(s):
        menu(s, "?", "Teacher")
        s.trouver("password text")

    for quoi, ouvrir in (("the question of Quit", question), ("the teacher's password box", mot_de_passe)):
        with nouvelle_seance("signal_sous_%s" % ouvrir.__name__) as s:
            note_gagnee(s)
            with etape("%s open, SIGTERM: the program ends of itself" % quoi):
                ouvrir(s)
                terminer_par(s, signal.SIGTERM)
            with etape("under %s: the mark saved, the flag gone" % quoi):
                verifier_sauvegarde(s, attendu)


def signal_pendant_attente():
    """SIGTERM while a save waits under the hourglass for another station:
    the wait goes on; once the station lets go the save is written, and the
    program ends without waiting for the message's OK, the progression
    record appended once."""
    attendu = sauvegarde_par_oui("signal_pendant_attente")
    with nouvelle_seance("signal_pendant_attente") as s:
        note_gagnee(s)
        menu(s, "Text", "Quit")
        s.fenetre(contenant="Anna:\nSave the results ?")
        autre = tenir_groupe(s)
        try:
            with etape("Yes while another station holds the group file: the save waits"):
                s.cliquer(s.trouver("push button", "OUI"))
                s.attendre(lambda: attente_dans_le_noyau(s), "the save should wait for the group file", delai=3)
            with etape("SIGTERM during the wait"):
                s.processus.send_signal(signal.SIGTERM)
                if not attente_dans_le_noyau(s):
                    raise Echec("the wait should go on after the signal")
        finally:
            os.close(autre)
        with etape("the station lets go: the program saves and ends of itself"):
            code = s.attendre_fin()
            if code != 0:
                raise Echec("the program ended with code %d" % code)
            verifier_sauvegarde(s, attendu)


def signal_fichier_tenu():
    """SIGTERM while another station holds the group file past the wait:
    the save cannot be made, the file is left whole, the program ends."""
    with nouvelle_seance("signal_fichier_tenu") as s:
        note_gagnee(s)
        avant = octets(s, "inconnue.tav")
        autre = tenir_groupe(s)
        try:
            with etape("SIGTERM: the program ends of itself after the wait"):
                terminer_par(s, signal.SIGTERM)
        finally:
            os.close(autre)
        with etape("the group file whole, nothing appended, the flag gone"):
            if octets(s, "inconnue.tav") != avant:
                raise Echec("the group file changed: %r" % lire(s))
            if octets(s, "inconnue.pro"):
                raise Echec("a progression record was appended for results that were not saved")
            if drapeaux(s):
                raise Echec("the busy flag is left behind: %s" % drapeaux(s))


def kalmeno_signal():
    """Kalmeno at rest, then under a box of its own: SIGTERM ends it
    cleanly, as the frame's closing does."""
    with Seance("kalmeno_signal_repos", programme="Kalmeno") as s:
        s.fenetre(contenant="Toolbox")
        with etape("Kalmeno at rest, SIGTERM"):
            terminer_par(s, signal.SIGTERM)
    with Seance("kalmeno_signal_boite", programme="Kalmeno") as s:
        s.fenetre(contenant="Toolbox")
        with etape("Kalmeno under its box, SIGHUP"):
            s.cliquer(s.trouver("push button", "Similar words"))
            s.fenetre(contenant="File <discrim.lim> don't exist!")
            terminer_par(s, signal.SIGHUP)


if __name__ == "__main__":
    executer({"fin_par_signal": fin_par_signal,
              "signal_sous_une_boite": signal_sous_une_boite,
              "signal_pendant_attente": signal_pendant_attente,
              "signal_fichier_tenu": signal_fichier_tenu,
              "kalmeno_signal": kalmeno_signal})
