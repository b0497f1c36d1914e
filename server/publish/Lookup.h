#pragma once

#include <utility>

namespace publish {

// What a read from storage found: the value, nothing under that name, or a storage failure (which
// the service answers with 503, not 404).
template <typename T> struct Lookup {
    enum class State { Found, Missing, Failed };
    State state = State::Missing;
    T value{};

    static Lookup found(T v) { return {State::Found, std::move(v)}; }
    static Lookup missing() { return {State::Missing, T{}}; }
    static Lookup failed() { return {State::Failed, T{}}; }

    // The same outcome with the found value passed through f.
    template <typename F> auto map(F f) const -> Lookup<decltype(f(value))> {
        return {typename Lookup<decltype(f(value))>::State(int(state)),
                state == State::Found ? f(value) : decltype(f(value)){}};
    }
};

} // namespace publish
