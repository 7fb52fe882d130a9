#pragma once
// The hourglass over the whole application while a long step runs; the normal pointer comes
// back when the step ends, also when it throws, or earlier through devolve().
#include <QApplication>

class Ampulheta {
public:
    Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Ampulheta() { devolve(); }
    Ampulheta(const Ampulheta&) = delete;
    Ampulheta& operator=(const Ampulheta&) = delete;

    void devolve() {
        if (ativa_) QApplication::restoreOverrideCursor();
        ativa_ = false;
    }

private:
    bool ativa_ = true;
};
