// Another program on the X server of a scenario, for what only another
// program can give: the CLIPBOARD selection held with a picture and no
// text, and a drag from outside the program, with a picture alone or with
// nothing at all.
//
//     source_x --presse-papier image      holds the clipboard: image/png only
//     source_x --glisser image|vide       a window at the top left corner of
//                                         the screen; a mouse press on it
//                                         starts a drag of that content
//
// It prints "pret" once it holds the clipboard and shows its window, and
// runs until it is ended.
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDrag>
#include <QImage>
#include <QMimeData>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

QByteArray png()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    return octets;
}

// A picture and nothing else: no text, no image of Qt's own kind.
QMimeData* contenu(const QString& genre)
{
    auto* donnees = new QMimeData;
    if (genre == QLatin1String("image"))
        donnees->setData(QStringLiteral("image/png"), png());
    return donnees;
}

class Source : public QWidget {
public:
    explicit Source(const QString& genre) : m_genre(genre)
    {
        setWindowTitle(QStringLiteral("source"));
        // Above the program's windows, and never taking the keyboard from
        // them.
        setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
        setGeometry(0, 0, 80, 80);
    }

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        auto* glisse = new QDrag(this);
        glisse->setMimeData(contenu(m_genre));
        glisse->exec(Qt::CopyAction | Qt::MoveAction);
    }

private:
    QString m_genre;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    Source* source = nullptr;
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args.at(i) == QLatin1String("--presse-papier")) {
            QApplication::clipboard()->setMimeData(contenu(args.at(i + 1)));
        } else if (args.at(i) == QLatin1String("--glisser")) {
            source = new Source(args.at(i + 1));
            source->show();
        } else {
            std::fprintf(stderr, "source_x: unknown option %s\n", qPrintable(args.at(i)));
            return 2;
        }
    }
    // Once the event loop runs, the selection is owned and the window
    // mapped.
    QTimer::singleShot(200, [] {
        std::printf("pret\n");
        std::fflush(stdout);
    });
    const int code = app.exec();
    delete source;
    return code;
}
