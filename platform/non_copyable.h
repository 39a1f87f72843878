#pragma once
// The base of a class whose object owns something a copy would own twice (a descriptor, a
// mapping, a registration, a process-wide state it puts back): copying it does not compile. A
// class that can be moved declares its moves itself.
class CNonCopyable {
  public:
    CNonCopyable(const CNonCopyable&) = delete;
    CNonCopyable& operator=(const CNonCopyable&) = delete;

  protected:
    CNonCopyable() = default;
    ~CNonCopyable() = default;
};
