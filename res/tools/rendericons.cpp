// Renders the program's images from their SVG sources and writes the resource file that
// embeds them. Run by the build:
//   korvane-rendericons <manifest> <svg dir> <output dir> <qrc file>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QTextStream>

#include <cstdio>

namespace {

// One manifest line. With frames at 0 it gives one image; with frames above 0 the resource is a
// printf pattern that takes the frame number, and each frame is the source turned a further step
// around its centre.
struct Entry
{
    QString resource;
    QString source;
    int width = 0;
    int height = 0;
    int frames = 0;
};

bool fail(const QString& message)
{
    // Returns false so that callers can end with return fail(...).
    std::fprintf(stderr, "rendericons: %s\n", qPrintable(message));
    return false;
}

bool readManifest(const QString& path, QList<Entry>& entries)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return fail(QStringLiteral("cannot read %1").arg(path));
    // Counted for every line, blank and comment lines included, so the number in an error message
    // matches the line in the file.
    int lineNo = 0;
    while (!file.atEnd()) {
        ++lineNo;
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Fields are separated by one or more spaces, so a resource or SVG name cannot contain a
        // space.
        const QStringList f = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        Entry e;
        // okF starts true because the frames field is optional; okW and okH start false, so a line
        // with any field count other than 4 or 5 fails the check below.
        bool okW = false, okH = false, okF = true;
        if (f.size() == 4 || f.size() == 5) {
            e.resource = f.at(0);
            e.source = f.at(1);
            e.width = f.at(2).toInt(&okW);
            e.height = f.at(3).toInt(&okH);
            if (f.size() == 5)
                e.frames = f.at(4).toInt(&okF);
        }
        // One bad line stops the whole read. For example, "a.svg" with three numbers and a fourth
        // of -1 fails because frames may not be negative, and a width of 0 fails too.
        if (!okW || !okH || !okF || e.width <= 0 || e.height <= 0 || e.frames < 0)
            return fail(
                QStringLiteral("%1:%2: expected <resource> <svg> <width> <height> [<frames>]").arg(path).arg(lineNo));
        entries.append(e);
    }
    return true;
}

QImage render(QSvgRenderer& svg, int width, int height, qreal degrees)
{
    // Premultiplied alpha is the format QPainter draws into fastest; the image is converted to
    // plain ARGB32 before it is returned, and that is the form written out as PNG.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Rotates about the centre: for a 16 by 16 image, the origin moves to (8, 8), turns, and moves
    // back, so the picture stays in its square.
    if (degrees != 0) {
        painter.translate(width / 2.0, height / 2.0);
        painter.rotate(degrees);
        painter.translate(-width / 2.0, -height / 2.0);
    }
    svg.render(&painter, QRectF(0, 0, width, height));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

bool save(const QImage& image, const QString& path)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return fail(QStringLiteral("cannot create the folder of %1").arg(path));
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier PNG in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit())
        return fail(QStringLiteral("cannot write %1").arg(path));
    return true;
}

QString diskName(const QString& resource)
{
    // "busy" becomes "busy.png", while "busy.png" stays as it is.
    return resource.endsWith(QLatin1String(".png")) ? resource : resource + QStringLiteral(".png");
}

// The name Qt looks for beside a resource when it draws at twice the pixels or less: "@2x" before
// the suffix, or at the end when there is none. A scaled screen then draws the image from its
// sources at that size instead of enlarging the 96-DPI one.
QString doubleSizeName(const QString& resource)
{
    const int suffix = resource.endsWith(QLatin1String(".png")) ? resource.size() - 4 : resource.size();
    return QString(resource).insert(suffix, QStringLiteral("@2x"));
}

} // namespace

int main(int argc, char** argv)
{
    // Set before the application object exists, so the tool can run on a build machine with no
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // The program name counts as the first argument, so 5 means the four arguments that are
    // expected. Exit code 2 marks bad usage, and 1 marks any other failure.
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: korvane-rendericons <manifest> <svg dir> <output dir> <qrc file>\n");
        return 2;
    }
    const QDir svgDir(args.at(2));
    const QDir outDir(args.at(3));

    QList<Entry> entries;
    if (!readManifest(args.at(1), entries))
        return 1;

    QString qrc;
    QTextStream out(&qrc);
    out << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n    <qresource prefix=\"/\">\n";
    // The resource file is built in memory, so an SVG that fails to load stops the run before any
    // resource file is written.
    for (const Entry& e : qAsConst(entries)) {
        QSvgRenderer svg(svgDir.filePath(e.source));
        if (!svg.isValid()) {
            fail(QStringLiteral("cannot load %1").arg(svgDir.filePath(e.source)));
            return 1;
        }
        const int frames = qMax(1, e.frames);
        for (int frame = 0; frame < frames; ++frame) {
            // For example, a resource of "spin%d" gives "spin3" for frame 3.
            const QString resource = e.frames > 0 ? QString::asprintf(qPrintable(e.resource), frame) : e.resource;
            // With 8 frames, frame 3 is turned 360 × 3 / 8 = 135 degrees; frame 0 is never turned.
            const qreal degrees = e.frames > 0 ? 360.0 * frame / e.frames : 0.0;
            // Each image is written twice, at its size and at double its size (16×16 and 32×32,
            // say), and both go into the resource list.
            for (const int scale : {1, 2}) {
                const QString name = scale == 1 ? resource : doubleSizeName(resource);
                const QString file = diskName(name);
                if (!save(render(svg, e.width * scale, e.height * scale, degrees), outDir.filePath(file)))
                    return 1;
                // The alias is the name the program asks for, which may lack ".png"; the file is
                // the path on disk, which always ends in ".png".
                out << "        <file alias=\"" << name << "\">" << outDir.filePath(file) << "</file>\n";
            }
        }
    }
    out << "    </qresource>\n</RCC>\n";
    out.flush();

    // Written last, and only if every image was saved, so the build never sees a resource file
    // that names a missing PNG.
    QSaveFile qrcFile(args.at(4));
    if (!qrcFile.open(QIODevice::WriteOnly) || qrcFile.write(qrc.toUtf8()) < 0 || !qrcFile.commit()) {
        fail(QStringLiteral("cannot write %1").arg(args.at(4)));
        return 1;
    }
    return 0;
}
