#pragma once
// A call that tests can answer instead of the real thing (a dialog, a question to the machine):
// it goes to the installed handler when there is one, else to the real call.
#include <functional>
#include <utility>

template <class Signature> class CSeam;

template <class R, class... Args> class CSeam<R(Args...)> {
  public:
    using Handler = std::function<R(Args...)>;

    // Null: back to the real thing.
    void Set(Handler handler) { m_handler = std::move(handler); }

    // The handler's answer to args, else what real() gives.
    template <class Real> R operator()(const Real& real, Args... args) const
    {
        if (m_handler)
            return m_handler(std::forward<Args>(args)...);
        return real();
    }

  private:
    Handler m_handler;
};
