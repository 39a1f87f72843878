#pragma once
// An open file descriptor owned by one object: closed when the owner goes or is given another,
// handed on by a move only. -1 holds none.
#include "platform/non_copyable.h"

#include <utility>

class CUniqueFd : CNonCopyable {
  public:
    CUniqueFd() = default;
    explicit CUniqueFd(int fd) : m_fd(fd) {}
    ~CUniqueFd() { Reset(); }
    CUniqueFd(CUniqueFd&& other) noexcept : m_fd(other.Release()) {}
    CUniqueFd& operator=(CUniqueFd&& other) noexcept
    {
        if (this != &other)
            Reset(other.Release());
        return *this;
    }

    int Get() const { return m_fd; }
    bool IsOpen() const { return m_fd >= 0; }
    // Gives the descriptor up unclosed (to a caller that closes it and checks what close says).
    int Release() { return std::exchange(m_fd, -1); }
    // Closes the descriptor held, if any, and holds fd.
    void Reset(int fd = -1) noexcept;

  private:
    int m_fd = -1;
};
