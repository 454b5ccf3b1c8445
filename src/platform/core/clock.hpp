#pragma once
// Sources of real time for the runtime. The desktop uses the steady clock; tests and the
// headless front end use a fake clock that only moves when told to, so runs are repeatable.
#include <chrono>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    virtual double now() const = 0;  // seconds from an arbitrary origin
};

class RealClock final : public Clock {
public:
    double now() const override {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }
};

class FakeClock final : public Clock {
public:
    double now() const override { return now_; }
    void advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0;
};

}  // namespace platform
