#include "platform/report/ValueTexts.h"

#include "platform/core/Format.h"

#include <QDate>

#include <bit>

namespace platform {

namespace {

// The value as a key of its type: the number's bits, or the day. False: not kept.
bool keyOf(const QVariant &value, quint64 &key)
{
    switch (value.typeId()) {
    case QMetaType::Double:
        key = std::bit_cast<quint64>(*static_cast<const double *>(value.constData()));
        return true;
    case QMetaType::Int:
        key = quint64(qint64(*static_cast<const int *>(value.constData())));
        return true;
    case QMetaType::LongLong:
        key = quint64(*static_cast<const qint64 *>(value.constData()));
        return true;
    case QMetaType::QDate:
        key = quint64(static_cast<const QDate *>(value.constData())->toJulianDay());
        return true;
    default:
        return false;
    }
}

} // namespace

QString ValueTexts::text(const QVariant &value, const QString &displayFormat)
{
    quint64 key = 0;
    if (m_off || value.isNull() || !keyOf(value, key))
        return format::formatValue(value, displayFormat);
    // Hooks may give the item another format between prints.
    if (displayFormat.constData() != m_format.constData() || displayFormat.size() != m_format.size()) {
        if (displayFormat != m_format)
            for (Slot &slot : m_slots)
                slot = Slot{};
        m_format = displayFormat;
    }
    // After a thousand values, fewer than one in eight found again: not worth keeping.
    if (m_lookups < 1024 && ++m_lookups == 1024 && m_hits < m_lookups / 8) {
        m_off = true;
        m_slots = {};
        return format::formatValue(value, displayFormat);
    }
    const int type = value.typeId();
    Slot &slot = m_slots[(key ^ (key >> 29) ^ (key >> 47)) * 0x9E3779B97F4A7C15ull >> 56];
    if (slot.type == type && slot.key == key && !slot.text.isNull()) {
        ++m_hits;
        return slot.text;
    }
    slot.type = type;
    slot.key = key;
    slot.text = format::formatValue(value, displayFormat);
    return slot.text;
}

} // namespace platform
