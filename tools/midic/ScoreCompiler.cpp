// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "ScoreCompiler.h"

#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <numeric>

namespace {

// Turns the text of a piece into a Score in three stages. tokenize() cuts it into words with their
// line numbers, Parser reads these into trees of Item, one per track and one per define, and
// perform() walks each track's tree, moving a clock in ticks and writing notes and tempo changes.
// Performing starts only when the whole text is read, so the meter holds for the tracks before it
// too and a track may play a define written further down. An error anywhere is thrown as a
// CompileError, which compile() turns into a message with the line.
struct CompileError {
    int line;
    QString message;
};

// The quoted flag keeps a text in quotation marks apart from the same word without them, so a
// quoted "track" inside a body doesn't start a new track.
struct Token {
    QString text;
    int line = 0;
    bool quoted = false;
};

struct Dynamic {
    const char* mark;
    int velocity;
};
// The mark must match whole and in lower case. The value of mf, 74, is also the velocity a track
// starts with.
constexpr Dynamic dynamics[] = {
    {"ppp", 20}, {"pp", 33}, {"p", 46}, {"mp", 60}, {"mf", 74}, {"f", 88}, {"ff", 102}, {"fff", 116},
};

// The two columns belong to the same tonic: "eb major" gives -3 and "eb minor" -6. Tonics are
// matched exactly, in lower case.
struct KeyName {
    const char* tonic;
    int major;
    int minor;
};
// Sharps (positive) or flats (negative) of the signature, by tonic.
constexpr KeyName keyNames[] = {
    {"c", 0, -3},   {"c#", 7, 4},  {"db", -5, 0}, {"d", 2, -1},   {"d#", 0, 6}, {"eb", -3, -6},
    {"e", 4, 1},    {"f", -1, -4}, {"f#", 6, 3},  {"gb", -6, 0},  {"g", 1, -2}, {"g#", 0, 5},
    {"ab", -4, -7}, {"a", 3, 0},   {"a#", 0, 7},  {"bb", -2, -5}, {"b", 5, 2},  {"cb", -7, 0},
};

// One row drives both the range check and the storing, through the pointer to the member. low and
// high bound the number as written, before offset is added: program 1 is stored as 0, channel 10
// as 9, and pan -64, 0 and 63 as 0, 64 and 127.
struct TrackOption {
    const char* word;
    int low;
    int high;
    int ScoreTrack::*field;
    int offset; // added to the written value: programs and channels are counted from 1 on paper
};
constexpr TrackOption trackOptions[] = {
    {"program", 1, 128, &ScoreTrack::program, -1}, {"channel", 1, 16, &ScoreTrack::channel, -1},
    {"volume", 0, 127, &ScoreTrack::volume, 0},    {"pan", -64, 63, &ScoreTrack::pan, 64},
    {"reverb", 0, 127, &ScoreTrack::reverb, 0},
};
constexpr int percussionChannel = 9;

// One type serves all kinds, and kind decides which fields count. keys and tied run in parallel,
// one entry per note of a chord, and a single note is a chord of one. body is filled for Repeat
// alone; a Play keeps the name and looks the define up when performed.
struct Item {
    enum class Kind { Notes, Rest, Velocity, Legato, Tempo, Bar, Repeat, Play };
    Kind kind = Kind::Notes;
    int line = 0;
    std::vector<int> keys;
    std::vector<bool> tied;
    int duration = 0;
    int value = 0; // velocity, legato percentage, tempo, repeat count or transposition
    QString name;
    std::vector<Item> body;
};

std::vector<Token> tokenize(const QString& text)
{
    std::vector<Token> tokens;
    int line = 1;
    // These four signs are tokens by themselves even without spaces: "[c4 e4]/2" gives "[", "c4",
    // "e4", "]" and "/2".
    const auto isSingle = [](QChar c) { return c == u'[' || c == u']' || c == u'{' || c == u'}'; };
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (c == u'\n') {
            ++line;
            ++i;
        } else if (c.isSpace()) {
            ++i;
        } else if (c == u'%') {
            // The newline itself is left for the next turn, which counts it; otherwise the line
            // numbers after a comment would fall behind.
            while (i < text.size() && text[i] != u'\n')
                ++i;
        } else if (c == u'"') {
            // A text must close on the line where it opens, so a forgotten quotation mark is
            // reported there and doesn't swallow the rest of the piece. There is no escape for a
            // quotation mark inside.
            const qsizetype end = text.indexOf(u'"', i + 1);
            const qsizetype eol = text.indexOf(u'\n', i + 1);
            if (end < 0 || (eol >= 0 && eol < end))
                throw CompileError{line, QStringLiteral("virgolette non chiuse")};
            tokens.push_back({text.mid(i + 1, end - i - 1), line, true});
            i = end + 1;
        } else if (isSingle(c)) {
            tokens.push_back({QString(c), line, false});
            ++i;
        } else {
            // The first character is none of those that end a word, so j moves at least one step
            // and the outer loop can't stand still.
            qsizetype j = i;
            while (j < text.size() && !text[j].isSpace() && !isSingle(text[j]) && text[j] != u'%' && text[j] != u'"')
                ++j;
            tokens.push_back({text.mid(i, j - i), line, false});
            i = j;
        }
    }
    return tokens;
}

// Gives ticks as a reduced part of a whole note for the error messages: 1440 of 1920 have the
// common divisor 480 and give 3/4.
QString fraction(int ticks)
{
    const int d = std::gcd(ticks, Score::ticksPerWhole);
    return QStringLiteral("%1/%2").arg(ticks / d).arg(Score::ticksPerWhole / d);
}

class Parser {
public:
    explicit Parser(std::vector<Token> tokens) : m_tokens(std::move(tokens)) {}

    Score run()
    {
        Score score;
        // The entry at tick 0 is made before anything is read, so the tempo in the heading can
        // overwrite front() and the list is never empty.
        score.tempi.push_back({0, 120});
        std::vector<std::vector<Item>> bodies;
        while (!atEnd()) {
            const Token& t = next();
            if (t.text == u"title")
                score.title = quoted(t);
            else if (t.text == u"composer")
                score.composer = quoted(t);
            else if (t.text == u"tempo")
                score.tempi.front().quartersPerMinute = number(t, 20, 300);
            else if (t.text == u"meter")
                readMeter(t, score);
            else if (t.text == u"key")
                readKey(t, score);
            else if (t.text == u"define")
                readDefine(t);
            else if (t.text == u"track") {
                score.tracks.push_back(readTrackHeader(t));
                // An omitted duration means the previous one, and each track starts afresh from a
                // quarter instead of from the last note of the track before.
                m_duration = Score::ticksPerQuarter;
                bodies.push_back(readBody(t, Stop::Track));
            } else {
                throw CompileError{t.line, QStringLiteral("parola sconosciuta «%1»").arg(t.text)};
            }
        }
        if (score.tracks.empty())
            throw CompileError{lastLine(), QStringLiteral("nessuna traccia")};
        // Channels are given out once all the tracks are known. bodies and score.tracks were
        // filled together, so the same index joins a track to its music.
        assignChannels(score);
        for (size_t i = 0; i < bodies.size(); ++i)
            perform(score, score.tracks[i], bodies[i]);
        // Tracks are performed one after another, each from tick 0, so tempo changes found in a
        // later track can come before those already in the list.
        std::stable_sort(score.tempi.begin(), score.tempi.end(),
                         [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
        return score;
    }

private:
    // What may end a body. A track ends at the next "track" or "define" or at the end of the text;
    // a define needs its "}" and a repeat its ":|", and for them the end of the text is an error.
    enum class Stop { Track, Define, Repeat };

    // The state of one track while it is performed. Repeats and defines work on the same object,
    // so a velocity or legato set inside them stays in force afterwards.
    struct Performance {
        Score& score;
        ScoreTrack& track;
        int tick = 0;
        int velocity = 74;
        int legato = 95;
        std::map<int, std::pair<size_t, int>> ties; // key -> note index, nominal end
        // The defines now being played, outermost first, by which playDefine() recognises one that
        // calls itself.
        std::vector<QString> playing;
    };

    bool atEnd() const { return m_pos >= m_tokens.size(); }
    // The caller must know that a token is left, by atEnd(), peek() or argument(). The reference
    // stays good because m_tokens doesn't change after construction.
    const Token& next() { return m_tokens[m_pos++]; }
    const Token* peek() const { return atEnd() ? nullptr : &m_tokens[m_pos]; }
    int lastLine() const { return m_tokens.empty() ? 1 : m_tokens.back().line; }

    // The owner is the word that wants the value: when the text ends too soon, the error names it
    // and gives its line.
    const Token& argument(const Token& owner)
    {
        if (atEnd())
            throw CompileError{owner.line, QStringLiteral("manca il valore dopo «%1»").arg(owner.text)};
        return next();
    }

    QString quoted(const Token& owner)
    {
        const Token& t = argument(owner);
        if (!t.quoted)
            throw CompileError{t.line, QStringLiteral("«%1» vuole un testo tra virgolette").arg(owner.text)};
        return t.text;
    }

    int number(const Token& owner, int low, int high)
    {
        const Token& t = argument(owner);
        bool ok = false;
        const int value = t.text.toInt(&ok);
        if (!ok || value < low || value > high)
            throw CompileError{t.line, QStringLiteral("«%1» vuole un numero da %2 a %3, non «%4»")
                                           .arg(owner.text)
                                           .arg(low)
                                           .arg(high)
                                           .arg(t.text)};
        return value;
    }

    void readMeter(const Token& owner, Score& score)
    {
        static const QRegularExpression form(QStringLiteral("^(\\d+)/(1|2|4|8|16)$"));
        const Token& t = argument(owner);
        const QRegularExpressionMatch m = form.match(t.text);
        // A number of beats too long for an int makes toInt() give 0, so it is refused by the same
        // test as a written 0.
        if (!m.hasMatch() || m.captured(1).toInt() < 1 || m.captured(1).toInt() > 32)
            throw CompileError{t.line, QStringLiteral("tempo musicale non valido «%1»").arg(t.text)};
        score.meterBeats = m.captured(1).toInt();
        score.meterUnit = m.captured(2).toInt();
    }

    void readKey(const Token& owner, Score& score)
    {
        const Token& tonic = argument(owner);
        const Token& mode = argument(tonic);
        const auto* found = std::find_if(std::begin(keyNames), std::end(keyNames),
                                         [&](const KeyName& k) { return tonic.text == QLatin1String(k.tonic); });
        if (found == std::end(keyNames) || (mode.text != u"major" && mode.text != u"minor"))
            throw CompileError{tonic.line, QStringLiteral("tonalità non valida «%1 %2»").arg(tonic.text, mode.text)};
        score.keyMinor = mode.text == u"minor";
        score.keySharps = score.keyMinor ? found->minor : found->major;
    }

    void readDefine(const Token& owner)
    {
        const Token& name = argument(owner);
        const Token& open = argument(name);
        if (name.quoted || open.text != u"{")
            throw CompileError{name.line, QStringLiteral("si scrive: define nome { ... }")};
        // A second define of the same name is refused instead of replacing the first, since a play
        // looks names up only after all have been read.
        if (m_defines.count(name.text))
            throw CompileError{name.line, QStringLiteral("«%1» è già definito").arg(name.text)};
        // The durations in a define are settled here, where it is written, and don't depend on the
        // last duration before the play that uses it.
        m_duration = Score::ticksPerQuarter;
        m_defines[name.text] = readBody(open, Stop::Define);
    }

    ScoreTrack readTrackHeader(const Token& owner)
    {
        ScoreTrack track;
        track.name = quoted(owner);
        // -1 marks a track without a written channel until assignChannels() gives it one; a
        // written channel is stored as 0 to 15.
        track.channel = -1;
        while (const Token* t = peek()) {
            const auto* option = std::find_if(std::begin(trackOptions), std::end(trackOptions),
                                              [&](const TrackOption& o) { return t->text == QLatin1String(o.word); });
            // The first word that is no option is only looked at, not taken, so the music begins
            // with it. Options may come in any order, and of two equal ones the last counts.
            if (option == std::end(trackOptions) || t->quoted)
                break;
            const Token& word = next();
            track.*(option->field) = number(word, option->low, option->high) + option->offset;
        }
        return track;
    }

    static void assignChannels(Score& score)
    {
        // Tracks without a channel get 0 to 8 and then 10 to 15, stepping over percussion, which
        // must be asked for with "channel 10". That is enough for fifteen; from the sixteenth on
        // they share channel 15.
        int free = 0;
        for (ScoreTrack& track : score.tracks) {
            if (track.channel >= 0)
                continue;
            if (free == percussionChannel)
                ++free;
            track.channel = std::min(free++, 15);
        }
    }

    std::vector<Item> readBody(const Token& owner, Stop stop)
    {
        // Accepts ":|" and ":|x3"; the number is how many times the passage is heard in all, not
        // how many times it is repeated after the first.
        static const QRegularExpression repeatEnd(QStringLiteral("^:\\|(?:x(\\d+))?$"));
        std::vector<Item> items;
        while (true) {
            const Token* t = peek();
            if (!t) {
                if (stop == Stop::Track)
                    return items;
                throw CompileError{owner.line, stop == Stop::Define ? QStringLiteral("manca la «}» di chiusura")
                                                                    : QStringLiteral("«|:» senza «:|»")};
            }
            // The word is left in place, because run() must read it as the start of the next
            // section.
            if (stop == Stop::Track && !t->quoted && (t->text == u"track" || t->text == u"define"))
                return items;
            const Token& token = next();
            const QRegularExpressionMatch end = repeatEnd.match(token.text);
            if (token.text == u"}" && stop == Stop::Define)
                return items;
            if (end.hasMatch()) {
                if (stop != Stop::Repeat)
                    throw CompileError{token.line, QStringLiteral("«:|» senza «|:»")};
                // The closing sign is also a bar line. As the last item of the body it is checked
                // at each pass, so the passage must end on a bar line every time.
                Item bar;
                bar.kind = Item::Kind::Bar;
                bar.line = token.line;
                items.push_back(bar);
                // The count stands at the end of the passage, so it goes back to readItem()
                // through this member. With nested repeats the inner count is taken before the
                // outer sign is reached and writes its own.
                m_repeatCount = end.captured(1).isEmpty() ? 2 : end.captured(1).toInt();
                if (m_repeatCount < 2 || m_repeatCount > 16)
                    throw CompileError{token.line, QStringLiteral("ripetizioni da 2 a 16")};
                return items;
            }
            items.push_back(readItem(token));
        }
    }

    Item readItem(const Token& t)
    {
        static const QRegularExpression restForm(QStringLiteral("^r(/.*)?$"));
        Item item;
        item.line = t.line;
        if (t.quoted)
            throw CompileError{t.line, QStringLiteral("testo fuori posto «%1»").arg(t.text)};
        if (t.text == u"|") {
            item.kind = Item::Kind::Bar;
        } else if (t.text == u"|:") {
            item.kind = Item::Kind::Repeat;
            // The body must be read before m_repeatCount is used, since it is readBody() that sets
            // it.
            item.body = readBody(t, Stop::Repeat);
            item.value = m_repeatCount;
        } else if (t.text == u"[") {
            readChord(t, item);
        } else if (const QRegularExpressionMatch rest = restForm.match(t.text); rest.hasMatch()) {
            item.kind = Item::Kind::Rest;
            item.duration = duration(rest.captured(1), t.line);
        } else if (const auto* d = std::find_if(std::begin(dynamics), std::end(dynamics),
                                                [&](const Dynamic& x) { return t.text == QLatin1String(x.mark); });
                   d != std::end(dynamics)) {
            item.kind = Item::Kind::Velocity;
            item.value = d->velocity;
        } else if (t.text == u"velocity") {
            item.kind = Item::Kind::Velocity;
            item.value = number(t, 1, 127);
        } else if (t.text == u"legato") {
            item.kind = Item::Kind::Legato;
            item.value = number(t, 10, 100);
        } else if (t.text == u"tempo") {
            item.kind = Item::Kind::Tempo;
            item.value = number(t, 20, 300);
        } else if (t.text == u"play") {
            item.kind = Item::Kind::Play;
            item.name = argument(t).text;
            // Without "transpose" the value stays 0 and the define sounds as written. The word is
            // only looked at first, because something else may follow the name.
            if (const Token* p = peek(); p && p->text == u"transpose")
                item.value = number(next(), -48, 48);
        } else {
            // Whatever is left must be a note, so a misspelt word in the music is reported by
            // pitch() as unknown.
            QString durationText;
            bool tied = false;
            item.keys.push_back(pitch(t, &durationText, &tied));
            item.tied.push_back(tied);
            item.duration = duration(durationText, t.line);
        }
        return item;
    }

    void readChord(const Token& open, Item& item)
    {
        while (true) {
            if (atEnd())
                throw CompileError{open.line, QStringLiteral("accordo senza «]»")};
            const Token& t = next();
            if (t.text == u"]")
                break;
            QString durationText;
            bool tied = false;
            // Each note of the chord may carry its own "~", so "[c4~ e4]" holds only the c. A
            // duration here is refused, as the chord has a single one after the "]".
            item.keys.push_back(pitch(t, &durationText, &tied));
            item.tied.push_back(tied);
            if (!durationText.isEmpty())
                throw CompileError{t.line, QStringLiteral("nell'accordo la durata va dopo la «]»")};
        }
        if (item.keys.empty())
            throw CompileError{open.line, QStringLiteral("accordo vuoto")};
        QString durationText;
        if (const Token* d = peek(); d && d->text.startsWith(u'/'))
            durationText = next().text;
        // "[c4 e4]/2~" ties every note of the chord into the next one.
        if (durationText.endsWith(u'~')) {
            // The sign is taken off before duration() sees the text, whose form has no room for
            // it.
            durationText.chop(1);
            std::fill(item.tied.begin(), item.tied.end(), true);
        }
        item.duration = duration(durationText, open.line);
    }

    static int pitch(const Token& t, QString* durationText, bool* tied)
    {
        static const QRegularExpression form(QStringLiteral("^([a-g])(##|#|bb|b)?(-1|[0-9])(/[^~]*)?(~)?$"));
        // Semitones above c, indexed by the letter from a. The octave number changes at c, which
        // is why a and b have the highest values.
        static const int steps[] = {9, 11, 0, 2, 4, 5, 7}; // a b c d e f g
        const QRegularExpressionMatch m = form.match(t.text);
        if (!m.hasMatch())
            throw CompileError{t.line, QStringLiteral("parola sconosciuta «%1»").arg(t.text)};
        const QString accidental = m.captured(2);
        // Each sign counts for a semitone: "##" gives 2 and "bb" gives -2. The octave belongs to
        // the letter, so with c4 as (4 + 1) * 12 + 0 = 60, "cb4" is 59 and not a note of another
        // octave.
        const int shift = accidental.count(u'#') - accidental.count(u'b');
        const int key = (m.captured(3).toInt() + 1) * 12 + steps[m.captured(1)[0].unicode() - 'a'] + shift;
        if (key < 0 || key > 127)
            throw CompileError{t.line, QStringLiteral("nota fuori dall'estensione MIDI «%1»").arg(t.text)};
        *durationText = m.captured(4);
        *tied = !m.captured(5).isEmpty();
        return key;
    }

    // "/4" quarter, "/8." dotted eighth, "/12" triplet eighth, "/2+8" half tied to an eighth. Empty: as before.
    int duration(const QString& text, int line)
    {
        // Notes, rests and chords share this memory, so after "c4/8" a bare "r" lasts an eighth as
        // well.
        if (text.isEmpty())
            return m_duration;
        static const QRegularExpression part(QStringLiteral("^(\\d+)(\\.{0,2})$"));
        int total = 0;
        for (const QString& piece : text.mid(1).split(u'+')) {
            const QRegularExpressionMatch m = part.match(piece);
            // A piece of the wrong form becomes divisor 0 and is refused together with a written
            // 0, before the division. The divisor must also go into 1920 without remainder: 12
            // gives 160 ticks, 7 is an error.
            const int divisor = m.hasMatch() ? m.captured(1).toInt() : 0;
            if (divisor <= 0 || Score::ticksPerWhole % divisor != 0)
                throw CompileError{line, QStringLiteral("durata non valida «%1»").arg(text)};
            int value = Score::ticksPerWhole / divisor;
            // Each dot adds half of what the one before added: "/8.." is 240 + 120 + 60 = 420
            // ticks.
            for (int dots = int(m.captured(2).size()), half = value / 2; dots > 0; --dots, half /= 2)
                value += half;
            total += value;
        }
        // The whole sum is remembered, not its last piece: after "/2+8" an omitted duration means
        // 960 + 240 = 1200 ticks.
        m_duration = total;
        return total;
    }

    void perform(Score& score, ScoreTrack& track, const std::vector<Item>& body)
    {
        Performance p{score, track, 0, 74, 95, {}, {}};
        perform(p, body, 0);
    }

    void perform(Performance& p, const std::vector<Item>& items, int transpose)
    {
        // The meter is one for the whole piece: 3/4 and 6/8 both give 1440 ticks, 4/4 gives 1920.
        const int barLength = Score::ticksPerWhole * p.score.meterBeats / p.score.meterUnit;
        for (const Item& item : items) {
            switch (item.kind) {
            case Item::Kind::Notes:
                playNotes(p, item, transpose);
                break;
            case Item::Kind::Rest:
                p.tick += item.duration;
                break;
            case Item::Kind::Velocity:
                p.velocity = item.value;
                break;
            case Item::Kind::Legato:
                p.legato = item.value;
                break;
            case Item::Kind::Tempo:
                setTempo(p, item.value);
                break;
            case Item::Kind::Bar:
                // The bar line is checked against the clock and doesn't move it. In 4/4, three
                // quarters before the sign leave 1440 % 1920 = 1440, reported as 3/4. Two signs in
                // a row pass, since the tick is still a multiple of the bar.
                if (const int off = p.tick % barLength; off != 0)
                    throw CompileError{item.line, QStringLiteral("la battuta non torna: il segno cade %1 dopo "
                                                                 "l'inizio della battuta")
                                                      .arg(fraction(off))};
                break;
            case Item::Kind::Repeat:
                for (int i = 0; i < item.value; ++i)
                    perform(p, item.body, transpose);
                break;
            case Item::Kind::Play:
                playDefine(p, item, transpose);
                break;
            }
            // The end follows the clock, not the sounding notes, so a rest at the close of a track
            // counts towards its length.
            p.track.endTick = std::max(p.track.endTick, p.tick);
        }
    }

    void playNotes(Performance& p, const Item& item, int transpose)
    {
        // The part left silent at the end of the note: at legato 95 a quarter loses 480 * 5 / 100
        // = 24 ticks and sounds for 456, while the clock still moves on by 480.
        const int cut = item.duration * (100 - p.legato) / 100;
        for (size_t i = 0; i < item.keys.size(); ++i) {
            const int key = item.keys[i] + transpose;
            if (key < 0 || key > 127)
                throw CompileError{item.line, QStringLiteral("la trasposizione porta la nota fuori dall'estensione")};
            const auto open = p.ties.find(key);
            size_t index = p.track.notes.size();
            // A tie holds only if the same key, after transposition, starts exactly where the tied
            // note nominally ended. Then the old note is lengthened and keeps its own velocity;
            // otherwise a new one begins.
            if (open != p.ties.end() && open->second.second == p.tick)
                index = open->second.first;
            else
                p.track.notes.push_back({p.tick, 0, key, p.velocity});
            ScoreNote& note = p.track.notes[index];
            // The length is counted from the start of the note, so a tie takes the cut only once:
            // two tied quarters at legato 95 give 480 + 480 - 24 - 0 = 936.
            note.length = p.tick + item.duration - cut - note.tick;
            if (item.tied[i])
                p.ties[key] = {index, p.tick + item.duration};
            else
                p.ties.erase(key);
        }
        // The clock moves after the loop, so that the notes of a chord start together.
        p.tick += item.duration;
    }

    static void setTempo(Performance& p, int quartersPerMinute)
    {
        auto& tempi = p.score.tempi;
        // There is at most one change for each tick, and the last one performed wins. A tempo at
        // the very start of a track thus replaces the one in the heading.
        const auto same =
            std::find_if(tempi.begin(), tempi.end(), [&](const TempoChange& c) { return c.tick == p.tick; });
        if (same != tempi.end())
            same->quartersPerMinute = quartersPerMinute;
        else
            tempi.push_back({p.tick, double(quartersPerMinute)});
    }

    void playDefine(Performance& p, const Item& item, int transpose)
    {
        const auto found = m_defines.find(item.name);
        if (found == m_defines.end())
            throw CompileError{item.line, QStringLiteral("«%1» non è definito").arg(item.name)};
        // A define that plays itself, directly or through others, would never end. The name is
        // taken off again after playing, so the same define can be played many times in a row.
        if (std::find(p.playing.begin(), p.playing.end(), item.name) != p.playing.end())
            throw CompileError{item.line, QStringLiteral("«%1» richiama se stesso").arg(item.name)};
        p.playing.push_back(item.name);
        // Transpositions add up: a define played at 12 that plays another at -5 makes the inner
        // one sound 7 semitones higher.
        perform(p, found->second, transpose + item.value);
        p.playing.pop_back();
    }

    std::vector<Token> m_tokens;
    size_t m_pos = 0;
    int m_duration = Score::ticksPerQuarter;
    int m_repeatCount = 2;
    std::map<QString, std::vector<Item>> m_defines;
};

} // namespace

// Only CompileError is caught. The reading stops at the first error, so the message names one
// line, and the score is left empty instead of half made.
ScoreCompiler::Result ScoreCompiler::compile(const QString& source)
{
    Result result;
    try {
        result.score = Parser(tokenize(source)).run();
    } catch (const CompileError& e) {
        result.score = {};
        result.error = QStringLiteral("riga %1: %2").arg(e.line).arg(e.message);
    }
    return result;
}
