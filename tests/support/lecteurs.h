// Every reader of a file of the program folder, as the program runs it on
// a file of some content, and the shapes of content that cost a reader
// most: the big-file test checks what they hold and read, the benchmark
// times them.
#pragma once

#include <QByteArray>
#include <QList>
#include <functional>

namespace tavtest {

class Environnement;

struct LecteurContenu {
    const char* nom;
    // How many files of that content the reading is given (none: the
    // content is handed to the reader as it stands).
    int fichiers;
    std::function<void(const Environnement&, const QByteArray&)> lire;
};

const QList<LecteurContenu>& lecteursContenu();

// One endless word or line, a separator repeated, many different words,
// quotes that never close, numbers of a million digits..., at any length.
struct FormeContenu {
    const char* nom;
    std::function<QByteArray(qsizetype)> octets;
};

const QList<FormeContenu>& formesCouteuses();

} // namespace tavtest
