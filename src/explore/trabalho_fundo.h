#pragma once
// Work off the user-interface thread for a window: each request runs on a thread of its own
// over copies it owns; its result comes back to the owner's thread by a queued call, and
// only the newest request's result is delivered (a newer request cancels the one still
// going, and its result is dropped). The owner's models are never touched by the work.
// The work's thread, and every thread it starts, runs at a lower priority than the
// user-interface thread, so that a batch on every core leaves the window responsive.
#include <sys/resource.h>
#include <unistd.h>

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace kiru {

class TrabalhoFundo : public QObject {
    Q_OBJECT
public:
    explicit TrabalhoFundo(QObject* pai = nullptr) : QObject(pai) {}
    // Cancels what is going and waits for it: no call comes back after this.
    ~TrabalhoFundo() override {
        cancela();
        for (Fio& f : fios_) f.fio.join();
    }

    // What a request's work is handed: whether to stop (it then ends as soon as it can, with
    // what it has), and a way to post to the owner's thread (dropped once a newer request
    // started, the request was cancelled or this object is gone).
    struct Contexto {
        std::shared_ptr<std::atomic<bool>> cancelado;
        std::function<void(std::function<void()>)> posta;
    };

    // Starts `trabalho` on a new thread; `entrega(resultado)` runs later on this object's
    // thread unless the request was overtaken or cancelled. Returns the request's number.
    template <typename R>
    int inicia(std::function<R(const Contexto&)> trabalho, std::function<void(R)> entrega) {
        cancela();
        recolheTerminados();
        const int pedido = ++ultimo_;
        auto cancelado = std::make_shared<std::atomic<bool>>(false);
        auto terminou = std::make_shared<std::atomic<bool>>(false);
        cancelado_ = cancelado;
        descartado_ = false;
        QPointer<TrabalhoFundo> eu(this);
        Contexto contexto;
        contexto.cancelado = cancelado;
        contexto.posta = [eu, pedido](std::function<void()> f) {
            if (!eu) return;
            QMetaObject::invokeMethod(
                eu.data(),
                [eu, pedido, f = std::move(f)] {
                    if (eu && eu->ultimo_ == pedido && !eu->descartado_) f();
                },
                Qt::QueuedConnection);
        };
        ocupado_ = true;
        fios_.push_back({std::thread([contexto, trabalho = std::move(trabalho),
                                      entrega = std::move(entrega), terminou, eu, pedido]() {
                             // Per thread on Linux, and inherited by the threads it starts.
                             setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kNiceTrabalho);
                             auto resultado = std::make_shared<R>(trabalho(contexto));
                             contexto.posta([eu, pedido, entrega, resultado] {
                                 eu->ocupado_ = false;
                                 entrega(std::move(*resultado));
                             });
                             terminou->store(true);
                         }),
                         terminou});
        return pedido;
    }

    // The request going is cancelled; its result will not be delivered.
    void cancela() {
        interrompe();
        descartado_ = true;
        ocupado_ = false;
    }
    // The request going is asked to stop; what it has is still delivered.
    void interrompe() {
        if (cancelado_) cancelado_->store(true);
    }
    // A request is going and its result has not been delivered yet.
    bool ocupado() const { return ocupado_; }

private:
    static constexpr int kNiceTrabalho = 5;
    struct Fio {
        std::thread fio;
        std::shared_ptr<std::atomic<bool>> terminou;
    };
    void recolheTerminados() {
        for (auto i = fios_.begin(); i != fios_.end();) {
            if (i->terminou->load()) {
                i->fio.join();
                i = fios_.erase(i);
            } else {
                ++i;
            }
        }
    }

    std::vector<Fio> fios_;
    std::shared_ptr<std::atomic<bool>> cancelado_;
    int ultimo_ = 0;
    bool descartado_ = false;
    bool ocupado_ = false;
};

}  // namespace kiru
