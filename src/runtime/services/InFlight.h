#pragma once

namespace rt {

// Work the application waits for from outside its virtual clock: requests on the network and jobs
// on worker threads. Each holds a token while it runs; the scripted mode lets the event loop turn
// until none is left before it moves the clock on, so an answer never loses a race with a step.
class InFlight {
public:
    // Counts as in flight from construction until destruction or release(). Move-only.
    class Token {
    public:
        Token() = default;
        ~Token() { release(); }
        Token(Token&& other) noexcept : held_(other.held_) { other.held_ = false; }
        Token& operator=(Token&& other) noexcept;
        Token(const Token&) = delete;
        Token& operator=(const Token&) = delete;

        void release();
        bool held() const { return held_; }

    private:
        friend class InFlight;
        explicit Token(bool held) : held_(held) {}
        bool held_ = false;
    };

    // A token for one piece of work; application thread only.
    static Token hold();
    // How many tokens are held now.
    static int count();
    // Turns the event loop until nothing is in flight or maxMs of real time went by; true when
    // nothing is left.
    static bool settle(int maxMs = 60000);
};

} // namespace rt
