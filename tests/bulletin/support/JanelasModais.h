#pragma once

#include <QApplication>
#include <QDialog>
#include <QTest>

#include <deque>
#include <functional>

// Windows the module opens modally, each handed in turn to the action the test queued
// for it, inside the window's modal loop once it is the active window. Installs the
// modal responder for its lifetime.
class JanelasModais {
public:
    // `outra` sees each window first and returns true when it took care of it (the
    // error form, say); the queue then keeps its turn.
    explicit JanelasModais(std::function<bool(QDialog &)> outra = {});
    ~JanelasModais();
    JanelasModais(const JanelasModais &) = delete;
    JanelasModais &operator=(const JanelasModais &) = delete;

    // Queues `acao` for the next window to open, of class T; `primeira` puts it before
    // the windows already queued (those then open inside it).
    template<typename T>
    void naJanela(std::function<void(T &)> acao, bool primeira = false)
    {
        auto passo = [acao](QDialog &d) {
            auto *f = qobject_cast<T *>(&d);
            QVERIFY2(f, d.metaObject()->className());
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(f));
            acao(*f);
        };
        if (primeira)
            m_janelas.push_front(passo);
        else
            m_janelas.push_back(passo);
    }

    // Whether every queued window has opened; those that did not are forgotten.
    [[nodiscard]] bool todasAbriram();

private:
    std::function<bool(QDialog &)> m_outra;
    std::deque<std::function<void(QDialog &)>> m_janelas;
};
