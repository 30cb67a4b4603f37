// The generic state interfaces the stage machine is built on. T: the parameter record,
// K: the stage enumeration, L: the state type.
#pragma once

namespace voralind {

template <typename T, typename K>
class IState {
public:
    virtual ~IState() = default;
    virtual void Enter(T params) = 0;
    virtual IState* Exit() = 0; // the next state, or null
    virtual void Cancel() = 0;
};

template <typename T, typename K, typename L>
class IStateMachine {
public:
    virtual ~IStateMachine() = default;
    virtual L* Current() const = 0;
    virtual void SetCurrent(L* state) = 0;
    virtual void NextState(T params) = 0;
    virtual void Set(L* state) = 0;
    virtual void Cancel() = 0;
};

// The base of a state-parameter record.
template <typename T>
class BaseStateParams {
public:
    virtual ~BaseStateParams() = default;
    virtual T CurrentState() const = 0;
    virtual void SetCurrentState(T state) = 0;
};

} // namespace voralind
