// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "JetReader.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

// mdbtools.h uses glib's types without including it.
#include <glib.h>
#include <mdbtools.h>

#include <clocale>
#include <locale.h>

namespace {

// Reads the tables of an Access file through mdbtools and hands them on as rows of QVariant.
// open() checks the signature and loads the catalog before a JetReader exists, so the other
// methods work on an open handle, which the destructor closes. mdbtools prints each field as text
// into a bound buffer, and valueOf() parses it back by column type. The two agree only because
// open() fixes the date and boolean formats and CNumbers the numeric locale.
MdbHandle* mdb(void* handle)
{
    return static_cast<MdbHandle*>(handle);
}

// mdbtools prints numbers with the C library, which follows the user's locale once Qt has set it: a
// decimal comma would not read back. The C locale is set for this thread while a table is read.
class CNumbers final {
public:
    CNumbers() : m_c(newlocale(LC_NUMERIC_MASK, "C", nullptr)), m_previous(uselocale(m_c)) {}
    ~CNumbers()
    {
        // The thread must leave m_c before it is freed: freeing a locale still in use is
        // undefined.
        uselocale(m_previous);
        freelocale(m_c);
    }
    CNumbers(const CNumbers&) = delete;
    CNumbers& operator=(const CNumbers&) = delete;

private:
    // Declared before m_previous because members are initialised in this order, and uselocale()
    // needs m_c.
    locale_t m_c;
    locale_t m_previous;
};

QVariant valueOf(int type, const QByteArray& text)
{
    switch (type) {
    case MDB_BOOL:
        return text == "1";
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
        return text.toLongLong();
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_MONEY:
    case MDB_NUMERIC:
        return text.toDouble();
    case MDB_DATETIME:
        // The pattern mirrors the one given to mdb_set_date_fmt() in open(); change both together.
        // Text that does not fit gives an invalid QDateTime.
        return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case MDB_TEXT:
    case MDB_MEMO:
    case MDB_REPID:
        return QString::fromUtf8(text);
    default:
        return {}; // pictures and other binary fields hold nothing a result needs
    }
}

} // namespace

JetReader::~JetReader()
{
    mdb_close(mdb(m_handle));
}

std::unique_ptr<JetReader> JetReader::open(const QString& path, QString* error)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Il file %1 non esiste o non si può leggere.").arg(path);
        return nullptr;
    }
    // Checked here so that mdbtools is never handed a file of another kind.
    const QByteArray head = file.read(19);
    // The explicit length 4 is needed because the signature contains zero bytes. Four bytes and a
    // name of 15 make the 19 read above; a shorter file fails the comparison.
    if (!head.startsWith(QByteArray("\x00\x01\x00\x00", 4)) ||
        (head.mid(4) != "Standard Jet DB" && head.mid(4) != "Standard ACE DB")) {
        *error = QStringLiteral("Il file %1 non è un database di Access (Jet).").arg(path);
        return nullptr;
    }
    MdbHandle* handle = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!handle || !mdb_read_catalog(handle, MDB_ANY)) {
        if (handle)
            mdb_close(handle);
        *error = QStringLiteral("Il file %1 è danneggiato: il suo catalogo non si legge.").arg(path);
        return nullptr;
    }
    mdb_set_date_fmt(handle, "%Y-%m-%d %H:%M:%S");
    // Makes booleans print as digits, which the "1" test in valueOf() depends on.
    mdb_set_boolean_fmt_numbers(handle);
    // The constructor is private, so std::make_unique could not call it. From here the JetReader
    // owns the handle.
    return std::unique_ptr<JetReader>(new JetReader(handle));
}

QString JetReader::version() const
{
    switch (mdb(m_handle)->f->jet_version) {
    case MDB_VER_JET3:
        return QStringLiteral("Jet 3");
    case MDB_VER_JET4:
        return QStringLiteral("Jet 4");
    default:
        return QStringLiteral("ACE");
    }
}

QStringList JetReader::tableNames() const
{
    QStringList names;
    MdbHandle* handle = mdb(m_handle);
    for (unsigned int i = 0; i < handle->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(handle->catalog, i));
        if (entry->object_type == MDB_TABLE && mdb_is_user_table(entry))
            names << QString::fromUtf8(entry->object_name);
    }
    return names;
}

std::optional<SourceTable> JetReader::readTable(const QString& name, QString* error) const
{
    MdbHandle* handle = mdb(m_handle);
    QByteArray tableName = name.toUtf8();
    MdbTableDef* table = mdb_read_table_by_name(handle, tableName.data(), MDB_TABLE);
    if (!table || !mdb_read_columns(table)) {
        if (table)
            mdb_free_tabledef(table);
        *error = QStringLiteral("la tabella non c'è o non si legge");
        return std::nullopt;
    }

    const CNumbers cNumbers;
    SourceTable source;
    std::vector<QByteArray> buffers(table->num_cols, QByteArray(int(handle->bind_size), '\0'));
    std::vector<int> lengths(table->num_cols, 0);
    std::vector<int> types(table->num_cols, 0);
    bool bound = mdb_rewind_table(table) == 0;
    for (unsigned int i = 0; bound && i < table->num_cols; ++i) {
        const auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
        source.columns << QString::fromUtf8(column->name);
        types[i] = column->col_type;
        // Columns are numbered from 1 here. The buffers start as implicitly shared copies of one
        // array, and the non-const data() detaches each, giving every column its own storage. Each
        // fetch writes through these pointers, so neither vector may be resized before the last
        // row is read.
        bound = mdb_bind_column(table, int(i) + 1, buffers[i].data(), &lengths[i]) != -1;
    }
    if (!bound) {
        mdb_free_tabledef(table);
        *error = QStringLiteral("le colonne della tabella non si leggono");
        return std::nullopt;
    }
    while (mdb_fetch_row(table)) {
        QVariantList row;
        // A length of 0 becomes a null QVariant whatever the column type. The length also keeps
        // out bytes left in the buffer by a longer value of an earlier row.
        for (unsigned int i = 0; i < table->num_cols; ++i)
            row << (lengths[i] == 0 ? QVariant() : valueOf(types[i], QByteArray(buffers[i].constData(), lengths[i])));
        source.rows.push_back(std::move(row));
    }
    mdb_free_tabledef(table);
    return source;
}
