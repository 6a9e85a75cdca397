/*
 * Keeps the label's text equal to the link's display text: the link emits valueChanged when
 * source, field name or record changes, and the label rereads.
 */
#include "platform/ui/DataLabel.h"

#include "platform/ui/DataLink.h"

namespace platform {

DataLabel::DataLabel(QWidget *parent) : QLabel(parent), m_link(new FieldLink(this))
{
    connect(m_link, &FieldLink::valueChanged, this, [this] { setText(m_link->displayText()); });
}

void DataLabel::setDataSource(DataSource *source)
{
    m_link->setDataSource(source);
}

void DataLabel::setDataField(const QString &fieldName)
{
    m_link->setFieldName(fieldName);
}

} // namespace platform
