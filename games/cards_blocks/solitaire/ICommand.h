#pragma once
// An undoable change of the table. Commands come from pools; Dispose hands one back.
class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void Execute(bool isEndDrag) = 0;
    virtual void Undo() = 0;
    virtual void Dispose() = 0;
};
