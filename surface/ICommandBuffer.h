// A bounded history of commands of type T over K: AddCommand records a step on a K,
// Undo takes back the newest one.
#pragma once

namespace voralind {

template <typename T, typename K>
class ICommandBuffer {
public:
    virtual ~ICommandBuffer() = default;
    virtual void AddCommand(K command) = 0;
    virtual K Undo() = 0;
};

} // namespace voralind
