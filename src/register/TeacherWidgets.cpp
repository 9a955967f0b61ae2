// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "register/TeacherWidgets.h"

#include <QDate>
#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTableView>

#include "print/PrintOutcome.h"
#include "register/TeacherLayout.h"
#include "ui/ButtonLabel.h"
#include "ui/Screen.h"
#include "ui/Theme.h"

namespace TeacherWidgets {

// Builds the widgets the teacher's screens share, so that title, status line, fields, buttons and
// tables look alike on each, and proposes the path of a CSV file in the documents folder. heading
// and statusLine are captions at the places set in TeacherLayout, and backAndExit makes its two
// labels through button. The widgets are handed to Screen::place with a canvas place, while
// fitTable takes the scale from its caller and has to be run again when the scale or the table's
// font changes.
QString documentsFile(const QString& name)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents folder may not exist yet on a new account; mkpath does nothing when it is
    // already there.
    QDir().mkpath(folder);
    return QDir::toNativeSeparators(PrintFallback::freePath(
        folder, QStringLiteral("%1 %2.csv").arg(name, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")))));
}

void styleTable(QTableView* table)
{
    table->setStyleSheet(QStringLiteral("QTableView { background: white; color: black; gridline-color: #808080;"
                                        " selection-background-color: #000080; selection-color: white; }"
                                        "QHeaderView::section { background: #C0C0FF; color: #000040;"
                                        " border: 1px solid #808080; padding: 1px; }"));
}

void backAndExit(Screen& screen, const std::function<void()>& back, const std::function<void()>& exit)
{
    for (const auto& [name, caption, where, action] :
         {std::tuple{QStringLiteral("LabTORNA"), QStringLiteral("TORNA"), TeacherLayout::back, back},
          std::tuple{QStringLiteral("Labesci"), QStringLiteral("Esco"), TeacherLayout::exit, exit}}) {
        ButtonLabel* label = button(screen, name, caption, where);
        // The action is copied into the lambda because the tuples end with the loop, while the
        // click comes later. The screen as context ends the connection when it is destroyed, and
        // an empty function is skipped, as calling it would throw.
        QObject::connect(label, &ButtonLabel::clicked, &screen, [action = action] {
            if (action)
                action();
        });
    }
}

// Needs the model already set and the table's font at its final size, since heights and widths are
// measured from it. With a font 20 pixels high the rows become 30 and the header at least 56, room
// for a caption on two lines.
void fitTable(QTableView* table, const std::vector<int>& canvasWidths, qreal scale)
{
    const QFontMetrics metrics(table->font());
    table->verticalHeader()->setDefaultSectionSize(int(metrics.height() * 1.5));
    QHeaderView* header = table->horizontalHeader();
    // The style sheet of the sections would otherwise keep them at the program's default size.
    header->setFont(table->font());
    header->setMinimumHeight(int(metrics.height() * 2.8));
    for (int column = 0; column < int(canvasWidths.size()); ++column) {
        int text = 0;
        for (const QString& line : table->model()->headerData(column, Qt::Horizontal).toString().split(u'\n'))
            text = std::max(text, metrics.horizontalAdvance(line));
        // The wider of the scaled width and the longest caption line wins, with one font height as
        // margin: 80 at scale 1.5 gives 120, but a line of 110 with a height of 20 needs 130, so
        // the column gets 130.
        header->resizeSection(column, std::max(int(canvasWidths[size_t(column)] * scale), text + metrics.height()));
    }
}

// The box has no text that says what it is for, so the accessible name tells screen readers.
QLineEdit* field(Screen& screen, const QString& name, const QString& accessibleName, const CanvasPlace& where)
{
    auto* box = new QLineEdit(&screen);
    box->setObjectName(name);
    box->setAccessibleName(accessibleName);
    box->setFont(Theme::font(Theme::sans, true));
    Theme::colourArea(box, Theme::white, Theme::black);
    return screen.place(box, where);
}

// The parent may be a panel inside the screen; the screen still does the placing.
QLabel* caption(QWidget* parent, Screen& screen, const QString& text, const CanvasPlace& where, Qt::Alignment alignment)
{
    QLabel* label = Theme::textLabel(parent, text, Theme::lilac, alignment);
    label->setFont(Theme::font(Theme::sans, true));
    return screen.place(label, where);
}

QLabel* heading(Screen& screen, const QString& text)
{
    QLabel* header = caption(&screen, screen, text, TeacherLayout::title, Qt::AlignCenter);
    header->setObjectName(QStringLiteral("LabTitolo"));
    // Set after caption(), so that this colour prevails over the lilac given there.
    header->setStyleSheet(QStringLiteral("color: #C0C000;"));
    return header;
}

QLabel* statusLine(Screen& screen)
{
    QLabel* line = caption(&screen, screen, QString(), TeacherLayout::status);
    line->setObjectName(QStringLiteral("LabStato"));
    return line;
}

ButtonLabel* button(Screen& screen, const QString& name, const QString& text, const CanvasPlace& where)
{
    auto* label = new ButtonLabel(text, Theme::pink, &screen);
    label->setObjectName(name);
    label->setFont(Theme::font(Theme::sans, true));
    label->setBackgroundColour(Theme::navy);
    return screen.place(label, where);
}

} // namespace TeacherWidgets
