#pragma once

#include <QString>
#include <QVariant>

#include <array>

namespace platform {

// The texts one report item printed for the values it was given, by value: lists show
// the same dates, quantities and codes row after row, and finding a text again costs far
// less than formatting the value and holding a new copy of it. Numbers and dates only;
// an item whose values hardly repeat stops keeping them.
class ValueTexts {
public:
    // What format::formatValue(value, displayFormat) gives.
    QString text(const QVariant &value, const QString &displayFormat);

private:
    struct Slot {
        int type = QMetaType::UnknownType;
        quint64 key = 0;
        QString text;
    };
    static constexpr size_t slotCount = 256;   // a power of two

    std::array<Slot, slotCount> m_slots;
    QString m_format;   // the format the kept texts were made with
    int m_lookups = 0;
    int m_hits = 0;
    bool m_off = false;
};

} // namespace platform
