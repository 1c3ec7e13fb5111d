/*
 * Keeps the commands as a stack, newest last, and gives each one back through Dispose once it is
 * undone or dropped; CanUndo follows whether any remain.
 */
#include "games/cards_blocks/solitaire/CommandService.h"

void CommandService::Add(ICommand* command) {
    if (!command) return;
    commands_.push_back(command);
    CanUndo = true;
}

void CommandService::Undo() {
    if (commands_.empty()) return;
    ICommand* command = commands_.back();
    commands_.pop_back();
    command->Undo();
    CanUndo = !commands_.empty();
    // Undone, the command is done with; its pool takes it back.
    command->Dispose();
}

void CommandService::Reset() {
    auto dropped = std::exchange(commands_, {});
    for (ICommand* command : dropped) command->Dispose();
    CanUndo = false;
}
