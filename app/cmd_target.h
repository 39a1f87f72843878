#pragma once
// Command routing. Each class that handles commands declares a static table (its message map):
// one entry per command or range of commands, with the handler and an optional enabling rule.
// The main frame routes a command view, document, frame, application; the first table that names
// it runs it. Toolkit-free.
#include <span>
#include <utility>
#include <vector>

class CCmdTarget {
  public:
    virtual ~CCmdTarget() = default;

    // Runs the command when this class's table names it; true when it was handled. A range
    // handler may decline (returns false), and routing then goes on.
    virtual bool OnCmdMsg(unsigned id) = 0;
    // True when this class's table names the command; enabled then holds its rule's answer
    // (true for an entry without a rule).
    virtual bool QueryCommand(unsigned id, bool& enabled) const = 0;
    // The ranges [first, last] of the ids that this class's table names.
    virtual std::vector<std::pair<unsigned, unsigned>> BoundCommands() const = 0;
};

template <class T> struct MessageMapEntry {
    unsigned nFirst = 0;
    unsigned nLast = 0;
    void (T::*pfnCommand)() = nullptr;          // handler of one command
    bool (T::*pfnRange)(unsigned id) = nullptr; // handler of a range; returns whether handled
    bool (T::*pfnEnabled)() const = nullptr;    // enabling rule; null: always enabled
};

template <class T>
constexpr MessageMapEntry<T> OnCommand(unsigned id, void (T::*handler)(),
                                       bool (T::*enabled)() const = nullptr)
{
    return MessageMapEntry<T>{id, id, handler, nullptr, enabled};
}

template <class T>
constexpr MessageMapEntry<T> OnCommandRange(unsigned first, unsigned last, bool (T::*handler)(unsigned),
                                            bool (T::*enabled)() const = nullptr)
{
    return MessageMapEntry<T>{first, last, nullptr, handler, enabled};
}

// The three operations of CCmdTarget over one class's table.
template <class T> struct MessageMap {
    static const MessageMapEntry<T>* Find(std::span<const MessageMapEntry<T>> map, unsigned id)
    {
        for (const auto& e : map)
            if (id >= e.nFirst && id <= e.nLast)
                return &e;
        return nullptr;
    }
    static bool Dispatch(T& self, std::span<const MessageMapEntry<T>> map, unsigned id)
    {
        const auto* e = Find(map, id);
        if (!e)
            return false;
        if (e->pfnRange)
            return (self.*(e->pfnRange))(id);
        if (e->pfnCommand)
            (self.*(e->pfnCommand))();
        return true;
    }
    static bool Query(const T& self, std::span<const MessageMapEntry<T>> map, unsigned id, bool& enabled)
    {
        const auto* e = Find(map, id);
        if (!e)
            return false;
        enabled = e->pfnEnabled ? (self.*(e->pfnEnabled))() : true;
        return true;
    }
    static std::vector<std::pair<unsigned, unsigned>> Bound(std::span<const MessageMapEntry<T>> map)
    {
        std::vector<std::pair<unsigned, unsigned>> out;
        out.reserve(map.size());
        for (const auto& e : map)
            out.emplace_back(e.nFirst, e.nLast);
        return out;
    }
};

// Declares the message map of a class and the three CCmdTarget operations over it.
#define DECLARE_MESSAGE_MAP(Class)                                                                           \
  public:                                                                                                    \
    static std::span<const MessageMapEntry<Class>> GetMessageMap();                                          \
    bool OnCmdMsg(unsigned id) override                                                                      \
    {                                                                                                        \
        return MessageMap<Class>::Dispatch(*this, GetMessageMap(), id);                                      \
    }                                                                                                        \
    bool QueryCommand(unsigned id, bool& enabled) const override                                             \
    {                                                                                                        \
        return MessageMap<Class>::Query(*this, GetMessageMap(), id, enabled);                                \
    }                                                                                                        \
    std::vector<std::pair<unsigned, unsigned>> BoundCommands() const override                                \
    {                                                                                                        \
        return MessageMap<Class>::Bound(GetMessageMap());                                                    \
    }                                                                                                        \
                                                                                                             \
  private:
