// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
// Turns the SVG picture sources into the JPEG and GIF files of the data folder.
#include <QGuiApplication>
#include <QTextStream>

#include "ContactSheet.h"
#include "SvgRasterizer.h"

namespace {

// Command-line front end that converts SVG files into pictures, with separate modes for a single
// preview, a desktop icon and a contact sheet of a data folder. main() tests for the three option
// modes first and otherwise treats the first argument as the data folder and the rest as sources.
// The exit code is 0 on success, 1 when a picture could not be produced and 2 for wrong usage,
// with messages on stderr.
const char usage[] = "uso: velandoria_render <cartella dei dati> <file.svg>...\n"
                     "     velandoria_render --preview <file.svg> <anteprima.png|jpg|gif>\n"
                     "     velandoria_render --sheet <cartella dei dati> <foglio.png>\n"
                     "     velandoria_render --icon <lato in pixel> <file.svg> <icona.png>\n";

bool renderTo(const QString& svgPath, const QString& outPath, QTextStream& err)
{
    QString error;
    const QImage image = SvgRasterizer::render(svgPath, &error);
    // save() runs only if rendering gave an image, so error still holds the message of the step
    // that failed.
    if (image.isNull() || !SvgRasterizer::save(image, outPath, &error)) {
        err << error << '\n';
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    // Fonts need a GUI application; the build has no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform variable must be set by now, because the application picks its platform plugin
    // while it is constructed.
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);

    if (args.size() == 3 && args[0] == QLatin1String("--preview"))
        return renderTo(args[1], args[2], err) ? 0 : 1;

    if (args.size() == 4 && args[0] == QLatin1String("--icon")) {
        QString error;
        const QImage icon = SvgRasterizer::renderIcon(args[2], args[1].toInt(), &error);
        if (icon.isNull() || !SvgRasterizer::save(icon, args[3], &error)) {
            err << error << '\n';
            return 1;
        }
        return 0;
    }

    if (args.size() == 3 && args[0] == QLatin1String("--sheet")) {
        QString error;
        if (!SvgRasterizer::save(ContactSheet::build(args[1]), args[2], &error)) {
            err << error << '\n';
            return 1;
        }
        return 0;
    }

    // Catches unknown options and known ones with the wrong number of arguments, which would
    // otherwise be taken for a data folder.
    if (args.size() < 2 || args[0].startsWith(QLatin1String("--"))) {
        err << usage;
        return 2;
    }
    // In the loop renderTo() stands to the left of &&, so it runs for each source even after a
    // failure; the other way round, the first failure would skip the rest.
    bool ok = true;
    for (const QString& svgPath : args.mid(1))
        ok = renderTo(svgPath, SvgRasterizer::outputPathFor(svgPath, args[0]), err) && ok;
    return ok ? 0 : 1;
}
