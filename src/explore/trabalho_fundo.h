#pragma once
// Work off the user-interface thread for a window: each request runs on a thread of its own
// over copies it owns; its result comes back to the owner's thread by a queued call, and
// only the newest request's result is delivered (a newer request cancels the one still
// going, and its result is dropped). The owner's models are never touched by the work.
// A request may instead let the newest one still working finish: that result is delivered
// too, before its own (results come in request order, never an older after a newer).
// The work's thread, and every thread it starts, runs at a lower priority than the
// user-interface thread, so that a batch on every core leaves the window responsive.
#include <sys/resource.h>
#include <unistd.h>

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace kiru {

class TrabalhoFundo : public QObject {
    Q_OBJECT
public:
    // Whether requests may run side by side (a cancelled one winding down while the next
    // starts) or one after the other on one lasting thread (each waits for the one before it
    // to end, and one cancelled while it waited is not even started; no thread is started
    // for each request, which a slider's many requests would feel).
    enum class Vez { Juntos, UmPorVez };
    // What becomes of the newest request still working when a new one starts.
    enum class Anterior { Cancela, Termina };

    explicit TrabalhoFundo(QObject* pai = nullptr, Vez vez = Vez::Juntos)
        : QObject(pai), vez_(vez) {}
    // Cancels what is going and waits for it: no call comes back after this.
    ~TrabalhoFundo() override {
        cancela();
        espera();
        if (fila_) {
            {
                const std::lock_guard<std::mutex> trava(fila_->mutex);
                fila_->fim = true;
            }
            fila_->nova.notify_one();
            trabalhador_.join();
        }
    }

    // What a request's work is handed: whether to stop (it then ends as soon as it can, with
    // what it has), and a way to post to the owner's thread (dropped once the request is no
    // longer wanted, was cancelled or this object is gone).
    struct Contexto {
        std::shared_ptr<std::atomic<bool>> cancelado;
        std::function<void(std::function<void()>)> posta;
    };

    // Starts `trabalho` on a new thread (one after the other: on the lasting one);
    // `entrega(resultado)` runs later on this object's thread unless the request was overtaken
    // or cancelled. With Anterior::Termina the newest request, when its work has started and
    // not ended yet, is let finish and delivered (one at a time: while one is being let
    // finish, the others are cancelled). Returns the request's number.
    template <typename R>
    long long inicia(std::function<R(const Contexto&)> trabalho, std::function<void(R)> entrega,
                     Anterior anterior = Anterior::Cancela) {
        recolheTerminados();
        const bool poupa = anterior == Anterior::Termina && poupado_ <= entregue_ && !descartado_ &&
                           ultimo_ > entregue_ && comecouUltimo_ && comecouUltimo_->load() &&
                           !terminouUltimo_->load();
        if (poupa) {
            poupado_ = ultimo_;
            canceladoPoupado_ = cancelado_;
        } else {
            interrompe();
        }
        const long long pedido = ++ultimo_;
        auto cancelado = std::make_shared<std::atomic<bool>>(false);
        auto comecou = std::make_shared<std::atomic<bool>>(false);
        auto terminou = std::make_shared<std::atomic<bool>>(false);
        cancelado_ = cancelado;
        comecouUltimo_ = comecou;
        terminouUltimo_ = terminou;
        descartado_ = false;
        QPointer<TrabalhoFundo> eu(this);
        Contexto contexto;
        contexto.cancelado = cancelado;
        contexto.posta = [eu, pedido](std::function<void()> f) {
            if (!eu) return;
            QMetaObject::invokeMethod(
                eu.data(),
                [eu, pedido, f = std::move(f)] {
                    if (eu && eu->vale(pedido)) f();
                },
                Qt::QueuedConnection);
        };
        const bool umPorVez = vez_ == Vez::UmPorVez;
        std::function<void()> tarefa = [contexto, trabalho = std::move(trabalho),
                                        entrega = std::move(entrega), comecou, terminou, eu, pedido,
                                        umPorVez] {
            if (!umPorVez || !contexto.cancelado->load()) {
                comecou->store(true);
                auto resultado = std::make_shared<R>(trabalho(contexto));
                contexto.posta([eu, pedido, entrega, resultado] {
                    if (pedido <= eu->entregue_) return;
                    eu->entregue_ = pedido;
                    entrega(std::move(*resultado));
                });
            }
            terminou->store(true);
        };
        if (umPorVez) {
            poeNaFila(std::move(tarefa));
        } else {
            fios_.push_back({std::thread([tarefa = std::move(tarefa)] {
                                 baixaPrioridade();
                                 tarefa();
                             }),
                             terminou});
        }
        return pedido;
    }

    // Every request going is cancelled; no result of theirs will be delivered.
    void cancela() {
        interrompe();
        if (canceladoPoupado_) canceladoPoupado_->store(true);
        canceladoPoupado_.reset();
        poupado_ = 0;
        descartado_ = true;
    }
    // The newest request is asked to stop; what it has is still delivered.
    void interrompe() {
        if (cancelado_) cancelado_->store(true);
    }
    // The newest request has not been delivered yet (and was not cancelled).
    bool ocupado() const { return !descartado_ && entregue_ < ultimo_; }
    // The newest request's number.
    long long ultimo() const { return ultimo_; }
    // Waits until every request's work has ended (results may still be queued).
    void espera() {
        for (Fio& f : fios_) f.fio.join();
        fios_.clear();
        if (fila_) {
            std::unique_lock<std::mutex> trava(fila_->mutex);
            fila_->ociosa.wait(trava, [this] { return fila_->tarefas.empty() && !fila_->ativa; });
        }
    }

private:
    static constexpr int kNiceTrabalho = 5;
    struct Fio {
        std::thread fio;
        std::shared_ptr<std::atomic<bool>> terminou;
    };
    struct Fila {
        std::mutex mutex;
        std::condition_variable nova;
        std::condition_variable ociosa;
        std::deque<std::function<void()>> tarefas;
        bool ativa = false;
        bool fim = false;
    };
    // Per thread on Linux, and inherited by the threads it starts.
    static void baixaPrioridade() {
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kNiceTrabalho);
    }
    void poeNaFila(std::function<void()> tarefa) {
        if (!fila_) {
            fila_ = std::make_unique<Fila>();
            trabalhador_ = std::thread([f = fila_.get()] {
                baixaPrioridade();
                std::unique_lock<std::mutex> trava(f->mutex);
                for (;;) {
                    f->nova.wait(trava, [f] { return f->fim || !f->tarefas.empty(); });
                    if (f->tarefas.empty()) return;
                    std::function<void()> t = std::move(f->tarefas.front());
                    f->tarefas.pop_front();
                    f->ativa = true;
                    trava.unlock();
                    t();
                    t = nullptr;
                    trava.lock();
                    f->ativa = false;
                    if (f->tarefas.empty()) f->ociosa.notify_all();
                }
            });
        }
        {
            const std::lock_guard<std::mutex> trava(fila_->mutex);
            fila_->tarefas.push_back(std::move(tarefa));
        }
        fila_->nova.notify_one();
    }
    // Whether request `pedido` is still wanted: the newest, or the one let finish.
    bool vale(long long pedido) const {
        return (pedido == ultimo_ && !descartado_) || (pedido == poupado_ && pedido > entregue_);
    }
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

    Vez vez_;
    std::vector<Fio> fios_;
    std::unique_ptr<Fila> fila_;  // one after the other: the lasting thread's requests
    std::thread trabalhador_;
    std::shared_ptr<std::atomic<bool>> cancelado_;
    std::shared_ptr<std::atomic<bool>> canceladoPoupado_;
    std::shared_ptr<std::atomic<bool>> comecouUltimo_;   // the newest request's work started
    std::shared_ptr<std::atomic<bool>> terminouUltimo_;  // ... and ended
    long long ultimo_ = 0;
    long long poupado_ = 0;  // the request let finish, while it is not delivered
    long long entregue_ = 0;
    bool descartado_ = false;
};

}  // namespace kiru
