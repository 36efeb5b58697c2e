"""Drives the real programs the way a pupil or a screen reader does.

Each run gets a copy of the program folder, its own X server (Xvfb), its own
home and runtime folders, and talks to the program through the accessibility
bus of the private D-Bus session it is started in (dbus-run-session). Keys
and mouse buttons are real X events (xdotool), so Shift is really held, two
keys can overlap, and a picture that only reacts to a mouse click shows.

Every wait polls the accessibility tree against a deadline. When a scenario
fails, the run prints the accessibility tree of the program's windows and
the program's error output, and leaves a screenshot in its output folder.
"""

import ctypes
import ctypes.util
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import traceback
import zlib

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

# Seconds a wait may last before the scenario fails; a slow machine may
# raise it without touching the scenarios.
DELAI = float(os.environ.get("TAVORO_E2E_DELAI", "15"))
# The wait for what a key or an action does at once, where a scenario
# notes a fault and goes on to its next case.
DELAI_COURT = DELAI / 3

# A call to a program that no longer answers fails after 5 s instead of
# D-Bus's 25 s, well within any wait of a scenario.
Atspi.set_timeout(5000, 15000)

# The Debian packages each tool comes from, for the message when one is
# missing.
_OUTILS = {
    "Xvfb": "xvfb",
    "xdotool": "xdotool",
    "xwd": "x11-apps",
    "dbus-run-session": "dbus-x11",
    "openbox": "openbox",
}


class Echec(AssertionError):
    """What the program showed differs from what the scenario expects."""


# How the reports of AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer begin.
RAPPORTS_SANITIZER = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                      "SUMMARY: UndefinedBehaviorSanitizer")


# ---- Accessibility tree --------------------------------------------------------


def role(acc):
    try:
        return acc.get_role_name()
    except Exception:
        return "?"


def nom(acc):
    try:
        return acc.get_name() or ""
    except Exception:
        return ""


def etats(acc):
    try:
        s = acc.get_state_set()
        return {Atspi.StateType(t).value_nick for t in s.get_states()}
    except Exception:
        return set()


def enfants(acc):
    try:
        n = acc.get_child_count()
    except Exception:
        return []
    out = []
    for i in range(n):
        try:
            c = acc.get_child_at_index(i)
        except Exception:
            c = None
        if c is not None:
            out.append(c)
    return out


def visible(acc):
    return "showing" in etats(acc)


def descendants(acc, montres=False):
    """Every node under acc, parents before children; with montres, only
    the shown ones (a hidden control hides all it holds: its subtree, such
    as a hidden list of hundreds of words, is not walked)."""
    pile = [acc]
    while pile:
        a = pile.pop(0)
        if montres and not visible(a):
            continue
        yield a
        pile[0:0] = enfants(a)


def _correspond(acc, role_, nom_, etat=None):
    """role_ is one role or a tuple of roles; nom_ a name or a predicate."""
    if role_ is not None and role(acc) not in ((role_,) if isinstance(role_, str) else role_):
        return False
    if nom_ is not None:
        n = nom(acc)
        if callable(nom_):
            if not nom_(n):
                return False
        elif n != nom_:
            return False
    return not etat or etat in etats(acc)


def decrire(acc):
    s = sorted(etats(acc) & {"focused", "checked", "showing", "enabled", "focusable", "active", "modal"})
    return "[%s] %r %s" % (role(acc), nom(acc), ",".join(s))


def arbre(acc, profondeur=0, caches=False):
    """The tree under acc as indented lines: role, name, main states."""
    lignes = []
    if profondeur > 0 and not caches and not visible(acc):
        return lignes
    lignes.append("  " * profondeur + decrire(acc))
    for c in enfants(acc):
        lignes.extend(arbre(c, profondeur + 1, caches))
    return lignes


def texte_de(acc):
    """The text of a text box (its Text interface)."""
    return Atspi.Text.get_text(acc, 0, Atspi.Text.get_character_count(acc))


def action(acc, nom_action):
    """Runs one named action of a control through the accessibility bus,
    as a screen reader does ("Press", "Toggle", ...)."""
    noms = []
    for i in range(Atspi.Action.get_n_actions(acc)):
        n = Atspi.Action.get_action_name(acc, i)
        noms.append(n)
        if n.lower() == nom_action.lower():
            Atspi.Action.do_action(acc, i)
            return
    raise Echec("%s has no action %r (its actions: %s)" % (decrire(acc), nom_action, noms))


def actions(acc):
    try:
        return [Atspi.Action.get_action_name(acc, i) for i in range(Atspi.Action.get_n_actions(acc))]
    except Exception:
        return []


def centre(acc):
    r = Atspi.Component.get_extents(acc, Atspi.CoordType.SCREEN)
    return r.x + r.width // 2, r.y + r.height // 2


# ---- Screenshot ------------------------------------------------------------------


def xwd_vers_png(donnees):
    """A PNG file of an X window dump of a true-colour screen."""
    champs = struct.unpack(">25I", donnees[:100])
    taille_entete = champs[0]
    largeur, hauteur = champs[4], champs[5]
    ordre = champs[7]
    bits = champs[11]
    par_ligne = champs[12]
    masques = champs[14:17]
    ncouleurs = champs[19]
    debut = taille_entete + ncouleurs * 12
    octets = bits // 8
    if bits not in (24, 32):
        raise ValueError("%d bits per pixel" % bits)
    decalages = [(m & -m).bit_length() - 1 for m in masques]
    brut = bytearray()
    for y in range(hauteur):
        ligne = donnees[debut + y * par_ligne: debut + y * par_ligne + largeur * octets]
        rgb = bytearray(largeur * 3)
        if ordre == 0 and masques == (0xFF0000, 0xFF00, 0xFF):
            rgb[0::3] = ligne[2::octets]
            rgb[1::3] = ligne[1::octets]
            rgb[2::3] = ligne[0::octets]
        else:
            for x in range(largeur):
                p = int.from_bytes(ligne[x * octets:(x + 1) * octets], "little" if ordre == 0 else "big")
                for k in range(3):
                    rgb[x * 3 + k] = (p & masques[k]) >> decalages[k]
        brut += b"\0" + rgb

    def bloc(genre, contenu):
        return (struct.pack(">I", len(contenu)) + genre + contenu
                + struct.pack(">I", zlib.crc32(genre + contenu) & 0xFFFFFFFF))

    return (b"\x89PNG\r\n\x1a\n"
            + bloc(b"IHDR", struct.pack(">IIBBBBB", largeur, hauteur, 8, 2, 0, 0, 0))
            + bloc(b"IDAT", zlib.compress(bytes(brut), 6))
            + bloc(b"IEND", b""))


# ---- One run of a program --------------------------------------------------------


class Seance:
    """One program started from a copy of the program folder on its own X
    server. Use it as a context manager (`with Seance(...) as s:`): the
    program and the server are stopped at the end, whatever happened, and
    a failure inside carries the diagnostics of that moment."""

    def __init__(self, nom_test, programme="Tavoro32", preparer=None, gestionnaire=True,
                 ecran="1280x1024x24", echelle=None):
        """preparer(dossier) lays files into the copied program folder
        before the start; gestionnaire=False leaves the X server without a
        window manager, so that only the program itself gives its windows
        the keyboard focus; ecran is the X server's screen (WxHxdepth) and
        echelle the scale factor the program draws at (QT_SCALE_FACTOR)."""
        self.avec_gestionnaire = gestionnaire
        self.ecran = ecran
        self.echelle = echelle
        self.programme = programme
        self.preparer = preparer
        source = os.environ.get("TAVORO_PROGRAM_DIR")
        if not source:
            raise Echec("TAVORO_PROGRAM_DIR must name the built program folder")
        self.source = source
        self.sortie = os.path.abspath(os.path.join(os.environ.get("TAVORO_E2E_SORTIE", "e2e"), nom_test))
        self.xvfb = None
        self.processus = None
        self.affichage = None
        self._app = None

    # -- start and stop

    def __enter__(self):
        try:
            self.demarrer()
        except BaseException as e:
            self.__exit__(type(e), e, None)
            raise
        return self

    def __exit__(self, genre, valeur, pile):
        # On a failure the diagnostics are taken while the program still
        # shows what went wrong; then everything is stopped.
        try:
            if valeur is not None and not getattr(valeur, "diagnostic", None):
                try:
                    valeur.diagnostic = self.diagnostic()
                except Exception as e:
                    valeur.diagnostic = "diagnostics failed: %s" % e
        finally:
            self.arreter()
        if valeur is None:
            self.verifier_rapports()
        return False

    def verifier_rapports(self):
        """A program built with the sanitizers writes what they found to its
        error output (a fault stops it at once; leaks are checked as it
        ends): any such report fails the scenario, whatever it did."""
        if not getattr(self, "erreurs", None) or not os.path.exists(self.erreurs):
            return
        with open(self.erreurs, "rb") as f:
            lignes = f.read().decode(errors="replace").splitlines()
        for i, ligne in enumerate(lignes):
            if any(m in ligne for m in RAPPORTS_SANITIZER):
                e = Echec("a sanitizer report in the program's error output: %s" % ligne.strip())
                e.diagnostic = "program's error output from the report on:\n" + "\n".join(
                    "  " + l for l in lignes[i:i + 80])
                raise e

    def _verifier_outils(self):
        manquants = sorted({p for o, p in _OUTILS.items() if shutil.which(o) is None})
        if manquants:
            raise Echec("missing tools; install the Debian packages: " + " ".join(manquants))
        if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
            raise Echec("no D-Bus session: run the scenario under dbus-run-session")

    def demarrer(self):
        self._verifier_outils()
        shutil.rmtree(self.sortie, ignore_errors=True)
        os.makedirs(self.sortie)
        self.dossier = os.path.join(self.sortie, "programme")
        shutil.copytree(self.source, self.dossier)
        if self.preparer:
            self.preparer(self.dossier)

        env = dict(os.environ)
        for var in ("HOME", "XDG_RUNTIME_DIR", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"):
            d = os.path.join(self.sortie, var.lower())
            os.makedirs(d, mode=0o700)
            env[var] = d
        self._demarrer_x()
        env["DISPLAY"] = self.affichage
        if self.avec_gestionnaire:
            self._demarrer_gestionnaire(env)
        self._premiers_evenements(env)
        env.pop("WAYLAND_DISPLAY", None)
        env.update(QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
        if self.echelle:
            env["QT_SCALE_FACTOR"] = str(self.echelle)
        self.env = env
        # xdotool and the accessibility library of this process find the
        # server here.
        os.environ["DISPLAY"] = self.affichage

        self.erreurs = os.path.join(self.sortie, "stderr.txt")
        self._fichier_erreurs = open(self.erreurs, "wb")
        self.processus = subprocess.Popen(
            [os.path.join(self.dossier, self.programme)],
            cwd=self.sortie, env=env, stdin=subprocess.DEVNULL,
            stdout=self._fichier_erreurs, stderr=subprocess.STDOUT)
        self.application()

    def _demarrer_x(self):
        # The server picks a free display number itself and writes it to a
        # pipe: runs in parallel never collide. Now and then a server ends
        # up without its own listening socket (another one, stopping or
        # starting at that moment, holds it) and still writes the number:
        # a server is kept only once a client connects to its display; else
        # it is stopped and another started.
        for essai in range(3):
            self._lancer_xvfb()
            if self._x_a_nous():
                return
            self.xvfb.terminate()
            self.xvfb.wait()
        raise Echec("no X server of its own after 3 starts (see xvfb.txt)")

    def _lancer_xvfb(self):
        lecture, ecriture = os.pipe()
        # -noreset: by default a server starts itself over (keymap compiled
        # again, every resource freed) whenever its last client leaves, as
        # the check below does and the program, in a run without a window
        # manager, connects at that very moment; a server of one run lives
        # as one piece from its start to its end.
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(ecriture), "-screen", "0", self.ecran, "-nolisten", "tcp",
             "-noreset"],
            pass_fds=[ecriture], stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(self.sortie, "xvfb.txt"), "ab"))
        os.close(ecriture)
        numero = b""
        fin = time.monotonic() + DELAI
        while not numero.endswith(b"\n"):
            if time.monotonic() > fin or self.xvfb.poll() is not None:
                raise Echec("the X server did not start")
            morceau = os.read(lecture, 16)
            if not morceau:
                raise Echec("the X server did not start")
            numero += morceau
        os.close(lecture)
        self.affichage = ":" + numero.decode().strip()

    def _x_a_nous(self):
        if self.xvfb.poll() is not None:
            return False
        env = dict(os.environ, DISPLAY=self.affichage)
        r = subprocess.run(["xdotool", "getdisplaygeometry"], env=env, capture_output=True, timeout=DELAI)
        return r.returncode == 0 and self.xvfb.poll() is None

    def _demarrer_gestionnaire(self, env):
        # A window manager, as on any desktop: it gives the keyboard focus
        # to the window that opens, which is what a pupil's keys rely on.
        pret = os.path.join(self.sortie, "gestionnaire-pret")
        self.gestionnaire = subprocess.Popen(
            ["openbox", "--sm-disable", "--startup", "touch " + pret],
            env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(self.sortie, "openbox.txt"), "wb"))
        fin = time.monotonic() + DELAI
        while not os.path.exists(pret):
            if time.monotonic() > fin or self.gestionnaire.poll() is not None:
                raise Echec("the window manager did not start")
            time.sleep(0.05)

    def _premiers_evenements(self, env):
        """A fresh server's very first key was now and then lost under
        load: a window manager's Alt+F4 sent first of all was not acted on,
        and a second one was. The first key and pointer events of a run
        are its own, sent before the program starts, when nothing rests on
        them: each is checked in the server's own state (the key down,
        then up; the pointer where it was sent) and sent again when the
        server does not show it."""
        x = _Xlib(self.affichage)
        try:
            code = x.code_touche("Shift_L")
            for quoi, faire, vu in (
                    ("a key pressed", lambda: self._xdotool_env(env, "keydown", "Shift_L"),
                     lambda: x.touche_enfoncee(code)),
                    ("a key released", lambda: self._xdotool_env(env, "keyup", "Shift_L"),
                     lambda: not x.touche_enfoncee(code))):
                self._evenement_verifie(quoi, faire, vu)
            depart = x.pointeur()
            for cible in ((depart[0] + 1, depart[1]), depart):
                self._evenement_verifie(
                    "the pointer moved to %d,%d" % cible,
                    lambda: self._xdotool_env(env, "mousemove", str(cible[0]), str(cible[1])),
                    lambda: x.pointeur() == cible)
        finally:
            x.fermer()

    @staticmethod
    def _evenement_verifie(quoi, faire, vu, essais=3):
        for _ in range(essais):
            faire()
            fin = time.monotonic() + DELAI_COURT
            while time.monotonic() < fin:
                if vu():
                    return
                time.sleep(0.02)
        raise Echec("the fresh X server never showed %s (%d tries)" % (quoi, essais))

    @staticmethod
    def _xdotool_env(env, *args):
        r = subprocess.run(["xdotool"] + list(args), env=env, capture_output=True, timeout=DELAI)
        if r.returncode != 0:
            raise Echec("xdotool %s failed: %s" % (" ".join(args), r.stderr.decode(errors="replace")))

    def autre_client(self, *arguments):
        """Starts the scenarios' other X client (source_x) on this server
        with these options and waits until it is ready; it runs until
        arreter_client() or the end of the run."""
        chemin = os.environ.get("TAVORO_E2E_SOURCE_X")
        if not chemin:
            raise Echec("TAVORO_E2E_SOURCE_X must name the built source_x helper")
        self.arreter_client()
        self._client = subprocess.Popen([chemin] + list(arguments), env=self.env, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.PIPE, stderr=self._fichier_erreurs)
        if self._client.stdout.readline().strip() != b"pret":
            raise Echec("source_x %s did not start" % " ".join(arguments))

    def arreter_client(self):
        _terminer(getattr(self, "_client", None))
        self._client = None

    def arreter(self):
        if self.processus and self.processus.poll() is None:
            self.processus.kill()
            self.processus.wait()
        self.arreter_client()
        _terminer(getattr(self, "gestionnaire", None))
        _terminer(self.xvfb)
        if getattr(self, "_fichier_erreurs", None):
            self._fichier_erreurs.close()

    def en_vie(self):
        return self.processus is not None and self.processus.poll() is None

    def attendre_fin(self, delai=None):
        """The program's exit code once it has ended by itself (a negative
        number is the signal that killed it)."""
        try:
            return self.processus.wait(delai or DELAI)
        except subprocess.TimeoutExpired:
            raise Echec("the program is still running %g s later" % (delai or DELAI))

    def verifier_en_vie(self):
        code = self.processus.poll()
        if code is not None:
            raise Echec("the program has ended, exit code %d%s" % (code, _signal(code)))

    # -- the accessibility tree

    def application(self):
        """The program's node on the accessibility bus (waits for it)."""
        if self._app is not None:
            return self._app
        pid = self.processus.pid
        fin = time.monotonic() + DELAI
        while time.monotonic() < fin:
            self.verifier_en_vie()
            bureau = Atspi.get_desktop(0)
            for app in enfants(bureau):
                try:
                    if app.get_process_id() == pid:
                        # Every read goes to the program: no stale names.
                        app.set_cache_mask(Atspi.Cache.NONE)
                        self._app = app
                        return app
                except Exception:
                    pass
            time.sleep(0.1)
        raise Echec("the program never appeared on the accessibility bus")

    def fenetres(self):
        return [w for w in enfants(self.application()) if visible(w)]

    def chercher(self, role_=None, nom_=None, dans=None, etat=None, montre=True):
        """Every node that matches now (no wait)."""
        racines = [dans] if dans is not None else self.fenetres()
        trouves = []
        for r in racines:
            for a in descendants(r, montre):
                if _correspond(a, role_, nom_, etat):
                    trouves.append(a)
        return trouves

    def trouver(self, role_=None, nom_=None, dans=None, etat=None, montre=True, delai=None):
        """The first node that matches, waiting for it."""
        fin = time.monotonic() + (delai or DELAI)
        while True:
            self.verifier_en_vie()
            trouves = self.chercher(role_, nom_, dans, etat, montre)
            if trouves:
                return trouves[0]
            if time.monotonic() > fin:
                raise Echec("no %s named %s%s appeared within %g s" % (
                    role_ or "control", _montrer(nom_), " (%s)" % etat if etat else "", delai or DELAI))
            time.sleep(0.1)

    def attendre_absence(self, role_=None, nom_=None, dans=None, delai=None):
        fin = time.monotonic() + (delai or DELAI)
        while self.chercher(role_, nom_, dans):
            self.verifier_en_vie()
            if time.monotonic() > fin:
                raise Echec("the %s named %s is still there %g s later" % (
                    role_ or "control", _montrer(nom_), delai or DELAI))
            time.sleep(0.1)

    def attendre(self, condition, quoi, delai=None):
        """Polls condition() until it is true."""
        fin = time.monotonic() + (delai or DELAI)
        while True:
            self.verifier_en_vie()
            if condition():
                return
            if time.monotonic() > fin:
                raise Echec("%s: still not so %g s later" % (quoi, delai or DELAI))
            time.sleep(0.1)

    def guetter(self, condition, delai=None):
        """Polls condition() until it is true or the delay (the short one
        by default) has passed: whether it came. For a step that goes on
        either way, such as a close tried one way and then another."""
        fin = time.monotonic() + (delai or DELAI_COURT)
        while True:
            self.verifier_en_vie()
            if condition():
                return True
            if time.monotonic() > fin:
                return False
            time.sleep(0.05)

    # How long the program and its X server must stay asleep to be at rest:
    # longer than the short timers a key or a click starts in the program.
    REPOS_S = 0.3

    def attendre_repos(self, delai=None):
        """Waits until the program and its X server have done what they
        were sent: no thread of either running or waiting for a processor,
        seen again and again for REPOS_S on end. A key or a click sent
        wakes them at once, so a loaded machine only makes the wait
        longer; a caret that blinks is too short to be seen but seldom.
        This is what tells that something did NOT happen (a key that must
        do nothing, an action refused under a modal box): there is no
        event to wait for, only a program that has nothing left to do. A
        program that never rests is waited for at most the delay (the
        short one by default); returns whether it came to rest."""
        pids = [p.pid for p in (self.processus, self.xvfb, getattr(self, "_client", None))
                if p is not None and p.poll() is None]
        fin = time.monotonic() + (delai or DELAI_COURT)
        calme_depuis = None
        while True:
            self.verifier_en_vie()
            maintenant = time.monotonic()
            if _occupe(pids):
                calme_depuis = None
            elif calme_depuis is None:
                calme_depuis = maintenant
            elif maintenant - calme_depuis >= self.REPOS_S:
                return True
            if maintenant > fin:
                return False
            time.sleep(0.03)

    def fenetre(self, role_=None, contenant=None, delai=None):
        """The shown window (frame or dialog) that holds a node with that
        name, waiting for it."""
        fin = time.monotonic() + (delai or DELAI)
        while True:
            self.verifier_en_vie()
            for w in self.fenetres():
                if role_ and role(w) != role_:
                    continue
                if contenant is None or self.chercher(nom_=contenant, dans=w):
                    return w
            if time.monotonic() > fin:
                raise Echec("no window showing %s within %g s" % (_montrer(contenant), delai or DELAI))
            time.sleep(0.1)

    def focalise(self):
        """The control that has the keyboard focus, or None. A control and
        a part of it may both say they are focused (the menu bar and its
        highlighted menu, a text box and its viewport): the focus is on
        the innermost one that is not a mere viewport."""
        fenetres = self.fenetres()
        actives = [w for w in fenetres if "active" in etats(w)]
        for w in actives or fenetres:
            dernier = None
            for a in descendants(w, True):
                if "focused" in etats(a):
                    dernier = a
            while dernier is not None and role(dernier) == "filler":
                parent = dernier.get_parent()
                if parent is None or "focused" not in etats(parent):
                    break
                dernier = parent
            if dernier is not None:
                return dernier
        return None

    def attendre_focus(self, role_=None, nom_=None, delai=None):
        """Waits until the focused control is this one."""
        fin = time.monotonic() + (delai or DELAI)
        while True:
            self.verifier_en_vie()
            f = self.focalise()
            if f is not None and _correspond(f, role_, nom_):
                return f
            if time.monotonic() > fin:
                raise Echec("the focus should be on the %s named %s; it is on %s" % (
                    role_ or "control", _montrer(nom_), decrire(f) if f is not None else "nothing"))
            time.sleep(0.1)

    def _cle_focus(self):
        """What tells the focused control from another: a new focus after
        a key shows as another key."""
        f = self.focalise()
        if f is None:
            return None
        try:
            parent = f.get_parent()
            return (role(f), nom(f), f.get_index_in_parent(), role(parent), parent.get_index_in_parent())
        except Exception:
            return (role(f), nom(f))

    def deplacer_focus(self, touche, delai=0.5):
        """Presses a key that moves the focus (Tab, an arrow) and waits until
        the focus has moved, so that the next key never overtakes it. The
        focus mostly moves within the delay; past it, the program is waited
        for at rest (a loaded machine may not have taken the key yet), and
        a key that moved nothing is known by then."""
        avant = self._cle_focus()
        self.touches(touche)
        if not self.guetter(lambda: self._cle_focus() != avant, delai):
            self.attendre_repos()

    def tabuler_vers(self, role_, nom_, essais=40, touche="Tab"):
        """Presses Tab until the focus is on that control."""
        vus = []
        for _ in range(essais + 1):
            f = self.focalise()
            if f is not None and _correspond(f, role_, nom_):
                return f
            vus.append(decrire(f) if f is not None else "nothing")
            if len(vus) > 2 and vus[-1] == vus[-2] == vus[-3]:
                break  # the key does not move the focus at all
            self.deplacer_focus(touche)
        raise Echec("%s never reached the %s named %s; the focus went through: %s" % (
            touche, role_, _montrer(nom_), " | ".join(dict.fromkeys(vus))))

    # -- keys and mouse: real X events

    def _xdotool(self, *args):
        r = subprocess.run(["xdotool"] + list(args), env=self.env, capture_output=True, timeout=DELAI)
        if r.returncode != 0:
            raise Echec("xdotool %s failed: %s" % (" ".join(args), r.stderr.decode(errors="replace")))

    def touches(self, *touches):
        """Presses and releases each key or chord ("Tab", "shift+a", "Return")."""
        self.verifier_en_vie()
        self._xdotool("key", "--delay", "40", *touches)

    def taper(self, texte):
        """Types a text key by key, Shift held where the layout needs it."""
        self.verifier_en_vie()
        self._xdotool("type", "--delay", "60", texte)

    def enfoncer(self, touche):
        self._xdotool("keydown", touche)

    def relacher(self, touche):
        self._xdotool("keyup", touche)

    # Qt takes a second press of the same button this soon and this near
    # the first as a double click (its defaults: 400 ms, 5 pixels).
    DOUBLE_CLIC_S = 0.5
    DOUBLE_CLIC_PX = 6

    def cliquer(self, acc, bouton=1):
        """A real mouse click in the middle of a control, never taken with
        the one before as a double click (a user who reads a box between
        two clicks is never that quick; a loaded machine can be)."""
        x, y = centre(acc)
        # A program drawn at a scale factor gives the bus its own points:
        # the pointer moves in the server's pixels.
        if self.echelle:
            x, y = round(x * self.echelle), round(y * self.echelle)
        avant = getattr(self, "_dernier_clic", None)
        if avant is not None:
            quand, bouton_avant, x_avant, y_avant = avant
            attente = quand + self.DOUBLE_CLIC_S - time.monotonic()
            pres = abs(x - x_avant) <= self.DOUBLE_CLIC_PX and abs(y - y_avant) <= self.DOUBLE_CLIC_PX
            if bouton_avant == bouton and pres and attente > 0:
                time.sleep(attente)
        self._xdotool("mousemove", str(x), str(y))
        self._xdotool("click", str(bouton))
        self._dernier_clic = (time.monotonic(), bouton, x, y)

    # -- what the screen shows

    def capture(self, nom_fichier):
        chemin = os.path.join(self.sortie, nom_fichier)
        brut = subprocess.run(["xwd", "-root", "-silent"], env=self.env, capture_output=True,
                              timeout=DELAI).stdout
        with open(chemin, "wb") as f:
            f.write(xwd_vers_png(brut))
        return chemin

    def constater(self, fautes, faute):
        """Notes a fault that does not stop the scenario, with a screenshot
        of that moment."""
        try:
            chemin = self.capture("faute-%d.png" % (len(fautes) + 1))
            faute += " (screenshot %s)" % chemin
        except Exception:
            pass
        fautes.append(faute)

    def diagnostic(self):
        """Everything that helps to understand a failure, as text; a
        screenshot is left in the output folder."""
        lignes = []
        if self.processus is not None:
            code = self.processus.poll()
            lignes.append("program: %s" % ("running" if code is None else
                                           "ended, exit code %d%s" % (code, _signal(code))))
        if self.affichage and self.xvfb and self.xvfb.poll() is None:
            try:
                lignes.append("screenshot: " + self.capture("echec.png"))
            except Exception as e:
                lignes.append("screenshot failed: %s" % e)
        if self.en_vie() and self._app is not None:
            lignes.append("accessibility tree of the program's windows:")
            try:
                for w in enfants(self._app):
                    if visible(w):
                        lignes.extend("  " + l for l in arbre(w))
            except Exception as e:
                lignes.append("  (unreadable: %s)" % e)
        if getattr(self, "erreurs", None) and os.path.exists(self.erreurs):
            self._fichier_erreurs.flush()
            with open(self.erreurs, "rb") as f:
                contenu = f.read().decode(errors="replace")
            lignes.append("program's error output:")
            lignes.extend("  " + l for l in (contenu.splitlines()[-60:] or ["(empty)"]))
        # What the X server and the window manager said: a server that went
        # away, a keymap that did not compile.
        for journal in ("xvfb.txt", "openbox.txt"):
            chemin = os.path.join(self.sortie, journal)
            if os.path.exists(chemin) and os.path.getsize(chemin):
                with open(chemin, "rb") as f:
                    contenu = f.read().decode(errors="replace")
                lignes.append("%s (display %s):" % (journal, self.affichage))
                lignes.extend("  " + l for l in contenu.splitlines()[-30:])
        return "\n".join(lignes)


class _Xlib:
    """A connection of this process to the run's X server, to read the
    server's own state of the keyboard and the pointer."""

    _lib = None

    def __init__(self, affichage):
        if _Xlib._lib is None:
            lib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
            lib.XOpenDisplay.restype = ctypes.c_void_p
            lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
            lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
            lib.XStringToKeysym.restype = ctypes.c_ulong
            lib.XStringToKeysym.argtypes = [ctypes.c_char_p]
            lib.XKeysymToKeycode.restype = ctypes.c_ubyte
            lib.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
            lib.XQueryKeymap.argtypes = [ctypes.c_void_p, ctypes.c_char * 32]
            lib.XDefaultRootWindow.restype = ctypes.c_ulong
            lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
            lib.XQueryPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_void_p] * 7
            _Xlib._lib = lib
        self.lib = _Xlib._lib
        self.d = self.lib.XOpenDisplay(affichage.encode())
        if not self.d:
            raise Echec("cannot connect to the X server %s" % affichage)

    def code_touche(self, nom_touche):
        return self.lib.XKeysymToKeycode(self.d, self.lib.XStringToKeysym(nom_touche.encode()))

    def touche_enfoncee(self, code):
        etat = (ctypes.c_char * 32)()
        self.lib.XQueryKeymap(self.d, etat)
        return bool(etat.raw[code // 8] & (1 << (code % 8)))

    def pointeur(self):
        fenetre, enfant = ctypes.c_ulong(), ctypes.c_ulong()
        x, y, wx, wy = ctypes.c_int(), ctypes.c_int(), ctypes.c_int(), ctypes.c_int()
        masque = ctypes.c_uint()
        self.lib.XQueryPointer(self.d, self.lib.XDefaultRootWindow(self.d), ctypes.byref(fenetre),
                               ctypes.byref(enfant), ctypes.byref(x), ctypes.byref(y), ctypes.byref(wx),
                               ctypes.byref(wy), ctypes.byref(masque))
        return x.value, y.value

    def fermer(self):
        if self.d:
            self.lib.XCloseDisplay(self.d)
            self.d = None


def _occupe(pids):
    """Whether a thread of these processes is running or waits for a
    processor (or for a disk)."""
    for pid in pids:
        try:
            fils = os.listdir("/proc/%d/task" % pid)
        except OSError:
            continue
        for tid in fils:
            try:
                with open("/proc/%d/task/%s/stat" % (pid, tid)) as f:
                    etat = f.read().rsplit(")", 1)[1].split()[0]
            except (OSError, IndexError):
                continue
            if etat in ("R", "D"):
                return True
    return False


def _terminer(processus):
    """Asks a helper process to end, and kills it when it does not."""
    if processus and processus.poll() is None:
        processus.terminate()
        try:
            processus.wait(5)
        except subprocess.TimeoutExpired:
            processus.kill()
            processus.wait()


def _montrer(nom_):
    if nom_ is None:
        return "(any)"
    if callable(nom_):
        return getattr(nom_, "description", "(matching)")
    return repr(nom_)


def _signal(code):
    if code is not None and code < 0:
        try:
            return " (%s)" % signal.Signals(-code).name
        except ValueError:
            pass
    return ""


def commence_par(debut):
    f = lambda n: n.startswith(debut)  # noqa: E731
    f.description = "starting with %r" % debut
    return f


# ---- Scenarios ---------------------------------------------------------------------


class etape:
    """with etape("what the pupil does"): ... names the step in the
    message of a failure inside it."""

    def __init__(self, quoi):
        self.quoi = quoi

    def __enter__(self):
        return self

    def __exit__(self, genre, valeur, pile):
        if isinstance(valeur, Echec) and not getattr(valeur, "etape", None):
            valeur.etape = self.quoi
            valeur.args = ("%s: %s" % (self.quoi, valeur),)
        return False


def executer(scenarios):
    """Runs the scenarios named on the command line (all when none); each
    is a function that takes no argument and runs its Seance in a `with`. Prints the outcome of each and the diagnostics
    of a failure; exits with 1 when one failed.

    The accessibility bus belongs to a D-Bus session: the script starts
    itself again inside a private one, so that no run sees another's
    programs."""
    if os.environ.get("TAVORO_E2E_BUS") != os.path.abspath(sys.argv[0]):
        if shutil.which("dbus-run-session") is None:
            print("FAIL: missing tools; install the Debian packages: dbus-x11 at-spi2-core", flush=True)
            sys.exit(1)
        # The accessibility bus puts its socket in the runtime folder of the
        # session: a folder of its own, or runs in parallel would share one.
        prive = tempfile.mkdtemp(prefix="tavoro-e2e-")
        env = dict(os.environ, TAVORO_E2E_BUS=os.path.abspath(sys.argv[0]),
                   XDG_RUNTIME_DIR=prive, XDG_CACHE_HOME=os.path.join(prive, "cache"))
        env.pop("DISPLAY", None)
        # In a process group of its own: whatever the run leaves behind if
        # it dies (its X server, window manager, program) goes with it.
        session = subprocess.Popen(["dbus-run-session", "--", sys.executable] + sys.argv, env=env,
                                   start_new_session=True)

        def interrompre(numero, cadre):
            # A time limit or Ctrl+C stops this process: the group goes too.
            raise SystemExit(128 + numero)

        signal.signal(signal.SIGTERM, interrompre)
        signal.signal(signal.SIGINT, interrompre)
        code = 1
        try:
            code = session.wait()
        finally:
            try:
                os.killpg(session.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            shutil.rmtree(prive, ignore_errors=True)
        sys.exit(code)
    choisis = sys.argv[1:] or list(scenarios)
    echecs = 0
    for nom_ in choisis:
        if nom_ not in scenarios:
            print("FAIL %s: no such scenario (there are: %s)" % (nom_, ", ".join(scenarios)), flush=True)
            echecs += 1
            continue
        debut = time.monotonic()
        try:
            scenarios[nom_]()
            print("PASS %s (%.1f s)" % (nom_, time.monotonic() - debut), flush=True)
        except Exception as e:
            echecs += 1
            print("FAIL %s (%.1f s): %s" % (nom_, time.monotonic() - debut, e), flush=True)
            if not isinstance(e, Echec):
                traceback.print_exc(file=sys.stdout)
            diag = getattr(e, "diagnostic", None)
            if diag:
                print(diag, flush=True)
    sys.exit(1 if echecs else 0)
