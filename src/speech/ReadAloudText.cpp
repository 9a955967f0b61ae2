// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "speech/ReadAloudText.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {

// Gives a read-aloud control the text of an edit, a label, a list or a hidden source, and marks
// the spoken word where that can be done. Each adapter holds its widget through a QPointer and
// does not own it, so once the widget is gone text() is empty and highlight does nothing. Edits
// get an extra selection laid over the document, whereas a label has its content replaced by
// marked rich text, so LabelText must remember the original and notice when someone else has
// written over it.
QTextCharFormat highlightFormat()
{
    QTextCharFormat format;
    format.setBackground(ReadAloudText::highlightBackground);
    format.setForeground(ReadAloudText::highlightText);
    return format;
}

// toPlainText gives one character for each document position, so offsets in text() serve as cursor
// positions. KeepAnchor leaves the anchor at the start: a word from 4 to 7 selects three
// characters.
QTextEdit::ExtraSelection selectionOf(QTextDocument* document, const TextRange& word)
{
    QTextCursor cursor(document);
    cursor.setPosition(word.start);
    cursor.setPosition(word.end(), QTextCursor::KeepAnchor);
    return {cursor, highlightFormat()};
}

// The edits mark the word with an extra selection, which leaves their text, cursor and undo history alone.
template <class Edit> class EditText final : public ReadAloudText {
public:
    explicit EditText(Edit* edit) : m_edit(edit) {}

    QString text() const override { return m_edit ? m_edit->toPlainText() : QString(); }
    void highlight(const TextRange& word) override
    {
        if (!m_edit)
            return;
        // setExtraSelections replaces the whole list, so the previous word loses its mark on each
        // call, and a list left empty just clears it.
        QList<QTextEdit::ExtraSelection> marks;
        if (!word.isEmpty() && word.end() <= m_edit->document()->characterCount())
            marks.append(selectionOf(m_edit->document(), word));
        m_edit->setExtraSelections(marks);
    }
    QWidget* widget() const override { return m_edit; }

private:
    QPointer<Edit> m_edit;
};

// A label shows the word marked through rich text for as long as the mark lasts, then gets its own text back.
// A text the screen puts in meanwhile is the label's own from then on.
class LabelText final : public ReadAloudText {
public:
    explicit LabelText(QLabel* label) : m_label(label) {}

    QString text() const override
    {
        if (!m_label)
            return {};
        // While the mark shows, the label holds markup; returning the saved text keeps positions
        // valid and lets the button see that its text has not changed.
        return showsMark() ? m_text : m_label->text();
    }
    void highlight(const TextRange& word) override
    {
        if (!m_label)
            return;
        if (m_marked && !showsMark()) {
            // The screen has written over the mark: its text stays, the format goes back.
            m_label->setTextFormat(m_format);
            m_marked = false;
        }
        // Saved only while no mark is up, since otherwise the markup of the last word would be
        // taken for the label's own text.
        if (!m_marked) {
            m_text = m_label->text();
            m_format = m_label->textFormat();
        }
        // A range past the end is treated like an empty one: the mark goes and the original comes
        // back.
        if (word.isEmpty() || word.end() > m_text.size()) {
            if (m_marked) {
                m_label->setTextFormat(m_format);
                m_label->setText(m_text);
            }
            m_marked = false;
            return;
        }
        // The label is about to be read as rich text, so "a<b" has to become "a&lt;b" to look the
        // same, and line breaks need a tag.
        const auto escaped = [](const QString& part) {
            return part.toHtmlEscaped().replace(u'\n', QLatin1String("<br>"));
        };
        // For "Ciao mondo" with start 5 and length 5, %1 is "Ciao ", %4 is "mondo" and %5 is
        // empty. One arg call with all five replaces in a single pass, so a "%2" inside the
        // label's text is left alone.
        m_marking = QStringLiteral("%1<span style=\"background-color:%2; color:%3\">%4</span>%5")
                        .arg(escaped(m_text.left(word.start)), highlightBackground.name(), highlightText.name(),
                             escaped(m_text.mid(word.start, word.length)), escaped(m_text.mid(word.end())));
        m_label->setTextFormat(Qt::RichText);
        m_label->setText(m_marking);
        m_marked = true;
    }
    QWidget* widget() const override { return m_label; }

private:
    // Any text other than the last markup means the label was rewritten. Callers check m_label for
    // null first.
    bool showsMark() const { return m_marked && m_label->text() == m_marking; }

    QPointer<QLabel> m_label;
    QString m_text;
    QString m_marking; // the rich text that marks the word
    Qt::TextFormat m_format = Qt::AutoText;
    bool m_marked = false;
};

class ListItemText final : public ReadAloudText {
public:
    explicit ListItemText(QListWidget* list) : m_list(list) {}

    QString text() const override
    {
        if (!m_list || m_list->count() == 0)
            return {};
        const QListWidgetItem* item = m_list->currentItem();
        // A filled list can still have no current item; the count test above ensures that item(0)
        // exists.
        return (item ? item : m_list->item(0))->text();
    }
    void highlight(const TextRange&) override {}
    QWidget* widget() const override { return m_list; }

private:
    QPointer<QListWidget> m_list;
};

class UnshownText final : public ReadAloudText {
public:
    // The function runs again at each text() call, and a button compares the result with what it
    // began reading, so it should keep returning the same text during a reading. It must not be
    // empty, and it is not called once the opener is gone.
    UnshownText(QWidget* opener, std::function<QString()> text) : m_opener(opener), m_text(std::move(text)) {}

    QString text() const override { return m_opener ? m_text() : QString(); }
    void highlight(const TextRange&) override {}
    QWidget* widget() const override { return m_opener; }

private:
    QPointer<QWidget> m_opener;
    std::function<QString()> m_text;
};

} // namespace

std::unique_ptr<ReadAloudText> ReadAloudText::of(QPlainTextEdit* edit)
{
    return std::make_unique<EditText<QPlainTextEdit>>(edit);
}

std::unique_ptr<ReadAloudText> ReadAloudText::of(QTextEdit* edit)
{
    return std::make_unique<EditText<QTextEdit>>(edit);
}

std::unique_ptr<ReadAloudText> ReadAloudText::of(QLabel* label)
{
    return std::make_unique<LabelText>(label);
}

std::unique_ptr<ReadAloudText> ReadAloudText::of(QListWidget* list)
{
    return std::make_unique<ListItemText>(list);
}

std::unique_ptr<ReadAloudText> ReadAloudText::unshown(QWidget* opener, std::function<QString()> text)
{
    return std::make_unique<UnshownText>(opener, std::move(text));
}
