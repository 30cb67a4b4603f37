// An undoable step over a T: Execute takes the step's before-state, Undo puts it back.
#pragma once

namespace voralind {

template <typename T>
class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void Execute(T t) = 0;
    virtual T Undo() = 0;
};

} // namespace voralind
