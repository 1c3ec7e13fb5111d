// serolin: the game's executable.
int main() { return 0; }
