#pragma once

#include "platform/db/DataSetEvents.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/db/RowStore.h"
#include "platform/db/SqlLines.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {

class ClientEncoding;
class Database;
class UpdateSql;

// A statement held as lines with :name parameters, and the rows it returned, with a
// current record, edit states and an optional cache of updates written back through
// an UpdateSql. Runs on the connection found by its database name (case ignored).
class Query : public QObject {
    Q_OBJECT
public:
    explicit Query(QObject *parent = nullptr);
    ~Query() override;

    // Connection: by alias, or given directly (a direct one wins).
    void setDatabaseName(const QString &alias) { m_databaseName = alias; }
    const QString &databaseName() const { return m_databaseName; }
    void setDatabase(Database *db);
    Database &database() const;               // throws when none is found

    // Statement; any change closes the query and re-reads the parameter names.
    SqlLines &sql() { return m_sql; }
    const SqlLines &sql() const { return m_sql; }

    // Parameters: one per distinct :name, values kept across statement changes by name.
    Params &params() { return m_params; }
    const Params &params() const { return m_params; }
    Param &paramByName(const QString &name) { return m_params.byName(name); }
    int paramCount() const { return m_params.count(); }

    void open();                 // a statement returning rows
    void execSql();              // any other statement; the query stays closed
    void close();
    void refresh();              // runs the statement again, staying near the same record number
    bool isActive() const { return m_state != DataSetState::Inactive; }
    void setActive(bool active);
    int rowsAffected() const { return m_rowsAffected; }

    // Navigation over the rows (inserted rows included, deleted rows left out).
    void first();
    void next();
    void prior();
    void last();
    void moveBy(int distance);
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool isEmpty() const { return recordCount() == 0; }
    int recordCount() const { return int(m_visible.size()); }
    int recNo() const { return m_current; }          // 0-based; -1 without rows
    void setRecNo(int row);
    bool locate(const QString &fieldName, const QVariant &value);   // compared as text, case kept

    // Fields of the open query.
    int fieldCount() const { return int(m_fields.size()); }
    Field &field(int index) const;
    Field &fieldByName(const QString &name) const;   // throws "Field 'NAME' not found"
    Field *findField(const QString &name) const;
    QStringList fieldNames() const;

    // Any row without moving to it (for grids); row in 0..recordCount()-1.
    QVariant valueAt(int row, int field) const;
    bool isNullAt(int row, int field) const;

    // Editing.
    DataSetState state() const { return m_state; }
    bool canModify() const;
    void append();
    void insert();
    void edit();
    void post();
    void cancel();
    void deleteRecord();
    void checkBrowseMode();      // posts a pending edit or insert

    // Cached updates: edits stay here until applyUpdates writes them through the
    // update object, in the order they were made.
    void setCachedUpdates(bool on);
    bool cachedUpdates() const { return m_cachedUpdates; }
    void setUpdateObject(UpdateSql *update);
    UpdateSql *updateObject() const;
    bool updatesPending() const { return !m_pending.empty(); }
    UpdateStatus updateStatus() const;
    // Writes every pending change, all or none; inside an open transaction that
    // transaction holds them (its owner commits), otherwise one of its own. The cache is
    // left as it is: commitUpdates empties it.
    void applyUpdates();
    void commitUpdates();
    void cancelUpdates();

    DataSetEvents &events() { return m_events; }

    // Batches of changes: controls hear nothing until the count is back to zero.
    void disableControls() { ++m_controlsDisabled; }
    void enableControls();
    bool controlsDisabled() const { return m_controlsDisabled > 0; }

    // Bytes held for the rows read from the server (values and their order).
    size_t rowMemoryUsed() const { return m_base.memoryUsed() + m_visible.capacity() * sizeof(uint32_t); }

signals:
    void stateChanged();
    void dataChanged();                   // rows replaced, added or removed
    void recordChanged(int fieldIndex);   // values of the current record; -1 for all
    void scrolled();                      // another record became current

private:
    friend class Field;
    struct RowData {
        std::vector<QVariant> stored;   // empty for an inserted row
        std::vector<QVariant> current;
        UpdateStatus status = UpdateStatus::Unmodified;
    };
    // A row that a pending change put into or took out of the list, replayed backwards
    // by cancelUpdates so every row returns to its place.
    struct Move {
        uint32_t id;
        int position;
        bool inserted;
    };

    void sqlChanged();
    void runHook(const DataSetEvents::Handler &handler);
    void emitState();
    void emitData();
    void emitRecord(int field);
    void emitScrolled();
    void moveTo(int row);
    void buildFields(const PGresult *result, const ClientEncoding *encoding);
    void checkDateStyle(const Database &db) const;
    void checkStatement() const;
    void clearRows();
    void checkActive() const;
    void checkModifiable() const;
    void newRecord(int position);
    uint32_t currentId() const;
    // The current row's cell as the server sent it, when the row is neither changed nor
    // being edited; false otherwise (read the value through cell() then).
    bool plainCell(int field, std::string_view &text, bool &null) const
    {
        if (m_state != DataSetState::Browse || m_current < 0)
            return false;
        const uint32_t id = m_visible[size_t(m_current)];
        if (!m_rows.empty() && m_rows.count(id))
            return false;
        null = m_base.isNull(int(id), field);
        text = m_base.text(int(id), field);
        return true;
    }
    RowData &materialize(uint32_t id);
    std::vector<QVariant> baseValues(uint32_t id) const;
    QVariant cell(uint32_t id, int field) const;
    bool cellNull(uint32_t id, int field) const;
    QVariant storedCell(uint32_t id, int field) const;
    void setBuffer(int field, const QVariant &value);
    void writeThrough(UpdateStatus kind, const std::vector<QVariant> &current, const std::vector<QVariant> &stored);
    void forgetPending(uint32_t id);
    void markPending(uint32_t id);

    QString m_databaseName;
    QPointer<Database> m_database;
    Database *m_attachedTo = nullptr;
    SqlLines m_sql;
    Params m_params;
    QByteArray m_parsedSql;
    DataSetEvents m_events;
    QPointer<UpdateSql> m_updateObject;
    bool m_cachedUpdates = false;

    DataSetState m_state = DataSetState::Inactive;
    std::vector<std::unique_ptr<Field>> m_fields;
    RowStore m_base;
    std::vector<uint32_t> m_visible;
    std::unordered_map<uint32_t, RowData> m_rows;
    std::vector<uint32_t> m_pending;
    std::vector<Move> m_moves;
    uint32_t m_nextId = 0;
    int m_current = -1;
    bool m_eof = true;
    bool m_bof = true;
    std::vector<QVariant> m_buffer;
    std::vector<bool> m_blobModified;
    int m_rowsAffected = 0;
    int m_controlsDisabled = 0;
};

} // namespace platform
