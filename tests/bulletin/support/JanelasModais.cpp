/*
 * Passes each modal window to the outer handler first and, if that declines it, to the front of
 * the queue; a window nobody expected fails the test.
 */
#include "tests/bulletin/support/JanelasModais.h"

#include "platform/ui/DialogPoint.h"

JanelasModais::JanelasModais(std::function<bool(QDialog &)> outra) : m_outra(std::move(outra))
{
    platform::DialogPoint::setModalResponder([this](QDialog &d) {
        if (m_outra && m_outra(d))
            return;
        QVERIFY2(!m_janelas.empty(), d.metaObject()->className());
        // Taken off before it runs, since it may open further windows.
        auto passo = std::move(m_janelas.front());
        m_janelas.pop_front();
        passo(d);
    });
}

JanelasModais::~JanelasModais()
{
    platform::DialogPoint::setModalResponder({});
}

bool JanelasModais::todasAbriram()
{
    const bool todas = m_janelas.empty();
    m_janelas.clear();
    return todas;
}
