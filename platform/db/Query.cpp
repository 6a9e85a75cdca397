/*
 * Keeps the rows of a statement in memory so that they can be walked, edited and written back.
 * Each row has an id: m_visible maps positions to ids, m_base holds the rows as fetched, and
 * m_rows overlays those that were inserted or changed. An edit lives in m_buffer until post()
 * moves it into the row, and either writes it at once through the update object or queues its id
 * in m_pending. With cached updates, applyUpdates() sends the queue and commitUpdates() then
 * empties it, while cancelUpdates() restores the old rows.
 */
#include "platform/db/Query.h"

#include "platform/core/Errors.h"
#include "platform/db/ClientEncoding.h"
#include "platform/db/ControlsDisabled.h"
#include "platform/db/Database.h"
#include "platform/db/PgValues.h"
#include "platform/db/SqlParameters.h"
#include "platform/db/Transaction.h"
#include "platform/db/UpdateSql.h"

#include <algorithm>

namespace platform {

Query::Query(QObject *parent) : QObject(parent), m_sql([this] { sqlChanged(); })
{
}

Query::~Query()
{
    // Undoes the attach made by open(), without running the close hooks.
    if (m_attachedTo)
        m_attachedTo->detach(this);
}

void Query::setDatabase(Database *db)
{
    m_database = db;
}

void Query::setUpdateObject(UpdateSql *update)
{
    m_updateObject = update;
}

UpdateSql *Query::updateObject() const
{
    return m_updateObject;
}

bool Query::canModify() const
{
    // With cached updates alone, edits are accepted in memory; an update object is still needed by
    // the time they are written.
    return m_cachedUpdates || m_updateObject;
}

Database &Query::database() const
{
    // A database set directly wins over the alias, which is looked up on each call.
    if (m_database)
        return *m_database;
    return Database::byAlias(m_databaseName);
}

void Query::sqlChanged()
{
    // The rows belong to the old statement, so they go before its parameters are replaced. Values
    // of parameters that both statements name survive in reset().
    close();
    const ParsedStatement parsed = parseParameters(m_sql.text());
    m_parsedSql = parsed.sql;
    m_params.reset(parsed.names);
}

void Query::runHook(const DataSetEvents::Handler &handler)
{
    if (handler)
        handler(*this);
}

void Query::emitState()
{
    // Signals raised while controls are disabled are dropped, not queued; enableControls() makes
    // up for them with general ones.
    if (!m_controlsDisabled)
        emit stateChanged();
}

void Query::emitData()
{
    if (!m_controlsDisabled)
        emit dataChanged();
}

void Query::emitRecord(int field)
{
    if (!m_controlsDisabled)
        emit recordChanged(field);
}

void Query::emitScrolled()
{
    if (!m_controlsDisabled)
        emit scrolled();
}

void Query::enableControls()
{
    // Calls nest: only the one that brings the count from 1 to 0 emits, and a surplus call does
    // nothing.
    if (m_controlsDisabled > 0 && --m_controlsDisabled == 0) {
        emit dataChanged();
        emit stateChanged();
        emit scrolled();
    }
}

void Query::checkActive() const
{
    if (m_state == DataSetState::Inactive)
        throw Error(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void Query::checkModifiable() const
{
    checkActive();
    if (!canModify())
        throw Error(QStringLiteral("Cannot modify a read-only dataset"));
}

void Query::open()
{
    if (isActive())
        return;
    // Runs before the statement is checked and read, so the hook can still set the text or the
    // parameters.
    runHook(m_events.beforeOpen);
    checkStatement();
    Database &db = database();
    // Rows are stored as they arrive: the whole result and its copy never coexist.
    const ClientEncoding *encoding = nullptr;
    // Rows come in batches, and the fields are built from the first one only.
    bool described = false;
    const auto describe = [&](const PGresult *result) {
        // Texts of a session in a single-byte encoding are held in UTF-8 like any other.
        encoding = ClientEncoding::find(db.handle());
        buildFields(result, encoding);
        // Must follow buildFields(), because clearRows() sizes m_blobModified by the new field
        // list.
        clearRows();
        m_base.start(PQnfields(result));
        described = true;
    };
    // A refused or abandoned read leaves no rows behind.
    struct DropUnlessOpen {
        Query &q;
        ~DropUnlessOpen()
        {
            // Until m_state becomes Browse further down, any exception ends here with the rows
            // dropped.
            if (!q.isActive())
                q.m_base.clear();
        }
    } dropUnlessOpen{*this};
    PgResultPtr closing = db.executeRows(m_parsedSql, BoundParams(m_params), [&](const PGresult *rows) {
        if (!described)
            describe(rows);
        m_base.append(rows, encoding);
    });
    // A plain UPDATE ends with a command status instead of tuples and is refused here, though the
    // server has already run it.
    if (PQresultStatus(closing.get()) != PGRES_TUPLES_OK)
        throw Error(QStringLiteral("The statement returned no rows to open"));
    // A result without rows may bring no batch, but its closing result still describes the
    // columns.
    if (!described)
        describe(closing.get());
    closing.reset();
    // Needs the fields to be built, and comes before the state changes so that a refusal leaves
    // the dataset closed.
    checkDateStyle(db);
    m_rowsAffected = m_base.rowCount();
    // Fetched rows have their row number in m_base as id. With 3 rows these are 0 to 2, and the
    // first inserted row gets 3.
    m_nextId = uint32_t(m_base.rowCount());
    m_visible.clear();
    m_visible.reserve(size_t(m_base.rowCount()));
    for (uint32_t i = 0; i < m_nextId; ++i)
        m_visible.push_back(i);
    m_current = m_visible.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_visible.empty();
    m_state = DataSetState::Browse;
    db.attach(this);
    // Remembered because database() may give another one by the time close() has to detach.
    m_attachedTo = &db;
    emitState();
    emitData();
    runHook(m_events.afterOpen);
    runHook(m_events.afterScroll);
}

void Query::execSql()
{
    close();
    checkStatement();
    PgResultPtr result = database().execute(m_parsedSql, BoundParams(m_params));
    const char *tuples = PQcmdTuples(result.get());
    // PQcmdTuples gives "3" for an update of three rows and an empty string for commands that
    // count none, such as CREATE TABLE.
    m_rowsAffected = tuples && *tuples ? atoi(tuples) : 0;
}

void Query::close()
{
    if (!isActive())
        return;
    runHook(m_events.beforeClose);
    // Nothing is posted here: an edit in progress and updates still cached are dropped with the
    // rows.
    clearRows();
    m_state = DataSetState::Inactive;
    if (m_attachedTo) {
        m_attachedTo->detach(this);
        m_attachedTo = nullptr;
    }
    emitState();
    emitData();
    runHook(m_events.afterClose);
}

void Query::setActive(bool active)
{
    if (active)
        open();
    else
        close();
}

void Query::refresh()
{
    // Posts an open edit first, since close() would discard it.
    checkBrowseMode();
    const int row = m_current;
    // Holds back signals until the end of the method, so that listeners do not see the dataset
    // closed in between.
    const ControlsDisabled batch(*this);
    close();
    open();
    // The position is restored, not the record: from row 7 with 5 rows left, the cursor lands on
    // row 4. Row 0 needs no move, because open() already stands there.
    if (row > 0)
        moveTo(std::min(row, recordCount() - 1));
}

void Query::clearRows()
{
    m_base.clear();
    m_visible.clear();
    m_rows.clear();
    m_pending.clear();
    m_moves.clear();
    m_buffer.clear();
    // The fields themselves stay after closing, so this keeps one flag for each.
    m_blobModified.assign(m_fields.size(), false);
    m_current = -1;
    m_eof = m_bof = true;
}

void Query::buildFields(const PGresult *result, const ClientEncoding *encoding)
{
    // Field objects are kept by name, so settings and pointers held by forms survive.
    std::vector<std::unique_ptr<Field>> old = std::move(m_fields);
    m_fields.clear();
    const int n = PQnfields(result);
    for (int i = 0; i < n; ++i) {
        const QString name = QString::fromUtf8(encoding ? encoding->toUtf8(PQfname(result, i))
                                                        : QByteArray(PQfname(result, i)));
        const pg::ColumnType ct = pg::columnType(PQftype(result, i), PQfmod(result, i), PQftable(result, i) != InvalidOid);
        // A matched entry is moved out and leaves a null pointer, which the test skips. A second
        // column of the same name therefore cannot take the same Field. Fields whose names are
        // gone are destroyed with `old`.
        auto it = std::find_if(old.begin(), old.end(), [&](const std::unique_ptr<Field> &f) {
            return f && f->fieldName().compare(name, Qt::CaseInsensitive) == 0;
        });
        if (it != old.end()) {
            (*it)->rebind(i, ct.type, ct.size);
            (*it)->m_name = name;
            m_fields.push_back(std::move(*it));
        } else {
            m_fields.push_back(std::make_unique<Field>(*this, i, name, ct.type, ct.size));
        }
    }
}

void Query::checkStatement() const
{
    if (m_sql.text().trimmed().isEmpty())
        throw Error(QStringLiteral("No SQL statement available"));
}

void Query::checkDateStyle(const Database &db) const
{
    // Dates are read in ISO form; another style would be misread, not refused.
    const char *style = PQparameterStatus(db.handle(), "DateStyle");
    // The status reads like "ISO, MDY", so only its first three characters matter. Results without
    // date columns are accepted under any style.
    if (!style || qstrncmp(style, "ISO", 3) == 0)
        return;
    for (const auto &f : m_fields)
        if (f->dataType() == DataType::Date || f->dataType() == DataType::DateTime)
            throw Error(QStringLiteral("The session writes dates as %1; the data layer reads them only as ISO")
                            .arg(QString::fromLatin1(style)));
}

Field &Query::field(int index) const
{
    if (index < 0 || index >= fieldCount())
        throw Error(QStringLiteral("Field index out of range (%1)").arg(index));
    return *m_fields[size_t(index)];
}

Field *Query::findField(const QString &name) const
{
    // When column names repeat, the first one is found.
    for (const auto &f : m_fields)
        if (f->fieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

Field &Query::fieldByName(const QString &name) const
{
    if (Field *f = findField(name))
        return *f;
    throw Error(QStringLiteral("Field '%1' not found").arg(name));
}

QStringList Query::fieldNames() const
{
    QStringList out;
    for (const auto &f : m_fields)
        out += f->fieldName();
    return out;
}

// --- navigation -----------------------------------------------------------

void Query::moveTo(int row)
{
    checkActive();
    // An edit in progress is saved, not dropped. If post() throws, the cursor has not moved yet.
    checkBrowseMode();
    const int count = recordCount();
    // Going past an end stays on the last valid row and raises the flag: with 5 rows, moveTo(5)
    // gives row 4 and m_eof, moveTo(-1) gives row 0 and m_bof.
    const int target = count == 0 ? -1 : std::clamp(row, 0, count - 1);
    m_bof = row < 0 || count == 0;
    m_eof = row >= count || count == 0;
    // The flags are already set at this point, which is how a loop over next() ends on the last
    // row. No scroll hooks or signals follow when the row stays the same.
    if (target == m_current)
        return;
    runHook(m_events.beforeScroll);
    m_current = target;
    std::fill(m_blobModified.begin(), m_blobModified.end(), false);
    emitScrolled();
    runHook(m_events.afterScroll);
}

void Query::first()
{
    moveTo(0);
    // moveTo(0) clears the flag, as 0 is a valid row, so it is set again here.
    m_bof = true;
}

void Query::next()
{
    // At the end this does nothing; on a closed dataset it goes on to moveTo() to get its error.
    if (!m_eof || !isActive())
        moveTo(m_current + 1);
}

void Query::prior()
{
    moveTo(m_current - 1);
}

void Query::last()
{
    moveTo(recordCount() - 1);
    m_eof = true;
}

void Query::moveBy(int distance)
{
    moveTo(m_current + distance);
}

void Query::setRecNo(int row)
{
    moveTo(row);
}

bool Query::locate(const QString &fieldName, const QVariant &value)
{
    const Field &f = fieldByName(fieldName);
    checkBrowseMode();
    const QString wanted = value.toString();
    for (int row = 0; row < recordCount(); ++row) {
        const QVariant v = valueAt(row, f.index());
        // Null matches only null; other values are compared as text, exactly and with case. The
        // scan starts at row 0, and without a match the cursor stays where it is.
        if (v.isNull() ? value.isNull() : (!value.isNull() && v.toString() == wanted)) {
            moveTo(row);
            return true;
        }
    }
    return false;
}

// --- values ------------------------------------------------------------------

uint32_t Query::currentId() const
{
    // UINT32_MAX stands for no current row.
    return m_current >= 0 && m_current < recordCount() ? m_visible[size_t(m_current)] : UINT32_MAX;
}

QVariant Query::cell(uint32_t id, int field) const
{
    // The overlay is asked first: inserted rows exist only there, and their ids lie beyond the
    // rows of m_base. Fetched cells are converted from text at each read.
    const auto it = m_rows.find(id);
    if (it != m_rows.end())
        return it->second.current[size_t(field)];
    if (m_base.isNull(int(id), field))
        return QVariant();
    return pg::toVariant(m_fields[size_t(field)]->dataType(), m_base.text(int(id), field));
}

bool Query::cellNull(uint32_t id, int field) const
{
    const auto it = m_rows.find(id);
    if (it != m_rows.end())
        return it->second.current[size_t(field)].isNull();
    return m_base.isNull(int(id), field);
}

QVariant Query::storedCell(uint32_t id, int field) const
{
    const auto it = m_rows.find(id);
    // An empty stored list marks an inserted row that has not been written yet. A row absent from
    // m_rows is unchanged, so its current value is also the stored one.
    if (it != m_rows.end())
        return it->second.stored.empty() ? QVariant() : it->second.stored[size_t(field)];
    return cell(id, field);
}

QVariant Query::valueAt(int row, int field) const
{
    if (row < 0 || row >= recordCount() || field < 0 || field >= fieldCount())
        return QVariant();
    // During an edit the current row reads from the buffer, so hooks and views see values before
    // they are posted.
    if (row == m_current && (m_state == DataSetState::Edit || m_state == DataSetState::Insert))
        return m_buffer[size_t(field)];
    return cell(m_visible[size_t(row)], field);
}

bool Query::isNullAt(int row, int field) const
{
    if (row < 0 || row >= recordCount() || field < 0 || field >= fieldCount())
        return true;
    if (row == m_current && (m_state == DataSetState::Edit || m_state == DataSetState::Insert))
        return m_buffer[size_t(field)].isNull();
    return cellNull(m_visible[size_t(row)], field);
}

std::vector<QVariant> Query::baseValues(uint32_t id) const
{
    std::vector<QVariant> values(m_fields.size());
    // Goes through cell(), so a row changed earlier gives its changed values, not those first
    // fetched.
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = cell(id, int(i));
    return values;
}

Query::RowData &Query::materialize(uint32_t id)
{
    auto it = m_rows.find(id);
    if (it == m_rows.end()) {
        RowData row;
        // Copied on the first change only. From then on `current` follows the edits, while
        // `stored` keeps the values last known to be in the database.
        row.current = baseValues(id);
        row.stored = row.current;
        it = m_rows.emplace(id, std::move(row)).first;
    }
    return it->second;
}

void Query::setBuffer(int field, const QVariant &value)
{
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        throw Error(QStringLiteral("Dataset not in edit or insert mode"));
    m_buffer[size_t(field)] = value;
    // The flag lasts until the edit is posted or cancelled, or the cursor moves.
    if (m_fields[size_t(field)]->isBlob())
        m_blobModified[size_t(field)] = true;
    emitRecord(field);
}

// --- editing -----------------------------------------------------------------

void Query::checkBrowseMode()
{
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        post();
}

void Query::newRecord(int position)
{
    checkModifiable();
    checkBrowseMode();
    runHook(m_events.beforeInsert);
    runHook(m_events.beforeScroll);
    // Ids are not reused while the dataset is open, even if the insert is cancelled.
    const uint32_t id = m_nextId++;
    RowData row;
    row.current.assign(m_fields.size(), QVariant());
    row.status = UpdateStatus::Inserted;
    // `stored` stays empty, which marks the row as not yet in the database.
    m_rows.emplace(id, std::move(row));
    m_visible.insert(m_visible.begin() + position, id);
    m_current = position;
    m_buffer.assign(m_fields.size(), QVariant());
    std::fill(m_blobModified.begin(), m_blobModified.end(), false);
    m_eof = m_bof = false;
    // Set before onNewRecord runs, because setBuffer() accepts default values only in edit or
    // insert mode.
    m_state = DataSetState::Insert;
    emitState();
    emitData();
    emitScrolled();
    runHook(m_events.onNewRecord);
    runHook(m_events.afterInsert);
    runHook(m_events.afterScroll);
}

void Query::append()
{
    checkActive();
    newRecord(recordCount());
}

void Query::insert()
{
    checkActive();
    // On an empty dataset m_current is -1, and the new row goes to position 0.
    newRecord(std::max(m_current, 0));
}

void Query::edit()
{
    checkModifiable();
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return;
    // With no row to edit, a new one is added instead.
    if (isEmpty())
        return append();
    runHook(m_events.beforeEdit);
    // Filled before the state changes, since valueAt() turns to the buffer as soon as the state is
    // Edit.
    m_buffer = baseValues(currentId());
    m_state = DataSetState::Edit;
    emitState();
    runHook(m_events.afterEdit);
}

void Query::markPending(uint32_t id)
{
    // A row is queued once, at its first change, and that order is the order in which the updates
    // are sent.
    if (std::find(m_pending.begin(), m_pending.end(), id) == m_pending.end())
        m_pending.push_back(id);
}

void Query::forgetPending(uint32_t id)
{
    m_pending.erase(std::remove(m_pending.begin(), m_pending.end(), id), m_pending.end());
}

void Query::writeThrough(UpdateStatus kind, const std::vector<QVariant> &current, const std::vector<QVariant> &stored)
{
    if (!m_updateObject)
        throw Error(QStringLiteral("No update object to write the changes"));
    m_updateObject->applyRecord(database(), kind, *this, current, stored);
}

void Query::post()
{
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return;
    // The hook can still change the buffer, or throw to keep the dataset in its edit.
    runHook(m_events.beforePost);
    const uint32_t id = currentId();
    if (m_state == DataSetState::Edit) {
        RowData &row = materialize(id);
        if (!m_cachedUpdates) {
            // Comes before any change to the row: if the write fails, the values, the buffer and
            // the edit state are all kept. The stored values go along as the row's old version.
            writeThrough(UpdateStatus::Modified, m_buffer, row.stored);
            row.stored = m_buffer;
        } else if (row.status == UpdateStatus::Unmodified) {
            row.status = UpdateStatus::Modified;
            markPending(id);
        }
        row.current = m_buffer;
    } else {
        RowData &row = m_rows.at(id);
        if (!m_cachedUpdates) {
            writeThrough(UpdateStatus::Inserted, m_buffer, {});
            row.stored = m_buffer;
            row.status = UpdateStatus::Unmodified;
        } else {
            markPending(id);
            // Noted here and not in newRecord(), so that a cancelled insert leaves no trace in the
            // undo list.
            m_moves.push_back({id, m_current, true});
        }
        row.current = m_buffer;
    }
    m_buffer.clear();
    std::fill(m_blobModified.begin(), m_blobModified.end(), false);
    m_state = DataSetState::Browse;
    emitState();
    emitRecord(-1);
    runHook(m_events.afterPost);
}

void Query::cancel()
{
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return;
    runHook(m_events.beforeCancel);
    // Read before the state returns to Browse; only a new row has to be taken out again.
    const bool inserting = m_state == DataSetState::Insert;
    m_buffer.clear();
    std::fill(m_blobModified.begin(), m_blobModified.end(), false);
    m_state = DataSetState::Browse;
    if (inserting) {
        const uint32_t id = currentId();
        m_rows.erase(id);
        m_visible.erase(m_visible.begin() + m_current);
        // After cancelling an append at position 3 behind 3 rows, the cursor goes to row 2; if no
        // row is left, it becomes -1.
        m_current = std::min(m_current, recordCount() - 1);
        m_eof = m_bof = isEmpty();
        emitData();
        emitScrolled();
    }
    emitState();
    emitRecord(-1);
    runHook(m_events.afterCancel);
}

void Query::deleteRecord()
{
    checkModifiable();
    // A row still being inserted was never posted, so dropping it is enough and the delete hooks
    // do not run.
    if (m_state == DataSetState::Insert)
        return cancel();
    if (isEmpty())
        throw Error(QStringLiteral("Cannot perform this operation on an empty dataset"));
    if (m_state == DataSetState::Edit)
        cancel();
    runHook(m_events.beforeDelete);
    const uint32_t id = currentId();
    if (!m_cachedUpdates) {
        // Written first, so that a failed delete leaves the row in place.
        writeThrough(UpdateStatus::Deleted, {}, materialize(id).stored);
        m_rows.erase(id);
    } else {
        RowData &row = materialize(id);
        // The database has not seen this row, so it leaves the queue and no delete is sent for it.
        if (row.status == UpdateStatus::Inserted) {
            m_rows.erase(id);
            forgetPending(id);
        } else {
            row.status = UpdateStatus::Deleted;
            markPending(id);
        }
        // Recorded for inserted rows too, because cancelUpdates() steps back through every change
        // of position.
        m_moves.push_back({id, m_current, false});
    }
    m_visible.erase(m_visible.begin() + m_current);
    m_current = std::min(m_current, recordCount() - 1);
    m_eof = m_bof = isEmpty();
    emitData();
    emitScrolled();
    runHook(m_events.afterDelete);
    runHook(m_events.afterScroll);
}

// --- cached updates ---------------------------------------------------------

void Query::setCachedUpdates(bool on)
{
    if (on == m_cachedUpdates)
        return;
    // Without the cache, queued changes would no longer be written by post(), so they must be
    // committed or cancelled first.
    if (!on && updatesPending())
        throw Error(QStringLiteral("Cached updates are pending"));
    m_cachedUpdates = on;
}

UpdateStatus Query::updateStatus() const
{
    if (m_state == DataSetState::Insert)
        return UpdateStatus::Inserted;
    // A row without an overlay entry, or no current row at all, counts as unmodified.
    const auto it = m_rows.find(currentId());
    return it == m_rows.end() ? UpdateStatus::Unmodified : it->second.status;
}

void Query::applyUpdates()
{
    checkActive();
    checkBrowseMode();
    if (m_pending.empty())
        return;
    // A failure half-way must not leave half the changes written while the cache still
    // holds them all: the writes stand or fall together, also inside an open transaction.
    Transaction writes(database(), Transaction::Mode::JoinOrOwn);
    // The queue is left as it is, even after success, so that it can be sent again if an enclosing
    // transaction is rolled back. commitUpdates() has to be called to clear it.
    for (uint32_t id : m_pending) {
        const RowData &row = m_rows.at(id);
        writeThrough(row.status, row.current, row.stored);
    }
    writes.commit();
}

void Query::commitUpdates()
{
    // Works in memory only and takes the changes as written, so it belongs after a successful
    // applyUpdates(). Deleted rows have left m_visible already.
    for (uint32_t id : m_pending) {
        RowData &row = m_rows.at(id);
        if (row.status == UpdateStatus::Deleted) {
            m_rows.erase(id);
        } else {
            row.stored = row.current;
            row.status = UpdateStatus::Unmodified;
        }
    }
    m_pending.clear();
    m_moves.clear();
}

void Query::cancelUpdates()
{
    cancel();
    if (m_pending.empty())
        return;
    // Undone from last to first, so that each position fits the list again. From A B C, deleting B
    // and then C records position 1 twice; going back puts C at 1, then B at 1, which gives A B C.
    for (auto it = m_moves.rbegin(); it != m_moves.rend(); ++it) {
        if (it->inserted)
            m_visible.erase(std::remove(m_visible.begin(), m_visible.end(), it->id), m_visible.end());
        else if (m_rows.count(it->id))   // an inserted row deleted again is simply gone
            m_visible.insert(m_visible.begin() + std::clamp(it->position, 0, recordCount()), it->id);
    }
    for (uint32_t id : m_pending) {
        RowData &row = m_rows.at(id);
        if (row.status == UpdateStatus::Inserted) {
            m_rows.erase(id);
        } else {
            // Serves modified and deleted rows alike, the latter being back in m_visible by now.
            row.current = row.stored;
            row.status = UpdateStatus::Unmodified;
        }
    }
    m_moves.clear();
    m_pending.clear();
    // An empty result allows only -1. If rows came back into an empty list, the cursor moves from
    // -1 to 0.
    m_current = std::clamp(m_current, isEmpty() ? -1 : 0, recordCount() - 1);
    m_eof = m_bof = isEmpty();
    emitData();
    emitScrolled();
}

} // namespace platform
