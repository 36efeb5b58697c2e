// The end of the user's session reaching the program: the system's
// SIGTERM and SIGHUP (the computer shut down, the session logged out, the
// terminal closed) and the session manager's requests, each turned into a
// call on the interface thread.
#pragma once

#include <functional>

class QSessionManager;

namespace rt {

class Boite;

struct FinDeSession {
    // The program must end now and nobody is left to answer: SIGTERM or
    // SIGHUP, or the session manager's order to end. Called on the
    // interface thread, from whatever event loop runs then (a box's
    // included), never inside a wait (attendreSansFiger): a signal that
    // comes during one is taken once it is over. A second signal while the
    // first one's end runs calls it again: it ignores the repeat.
    std::function<void()> terminer;
    // The session manager asks the program to save its work before the
    // session ends; `questions` tells whether it lets the program ask the
    // user. The program goes on afterwards: the session may still go on.
    std::function<void(bool questions)> sauvegarder;
};

// Installs the handlers of SIGTERM and SIGHUP (a handler only writes one
// byte to a pipe, which the interface thread reads) and listens to the
// session manager. Once, after the application object is made.
void installerFinDeSession(FinDeSession fin);

// Nobody is left to answer: while a function is set, a box is not shown,
// and `reponse` answers it instead (it is handed the box, still loaded, as
// its button's click would find it). An empty function shows boxes again.
void repondreSansQuestions(std::function<void(Boite*)> reponse);
// For Boite::afficherModal: true when the box was answered so and must not
// be shown.
bool reponduSansQuestion(Boite* b);

// Tests: whether the session manager lets the program ask, given in place
// of the manager's own answer (a platform without a session manager never
// lets it). An empty function asks the manager again.
void setInteractionPermise(std::function<bool(QSessionManager&)> permise);

} // namespace rt
