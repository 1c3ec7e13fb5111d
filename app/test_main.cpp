// serolin_test_app: the game plus test-only scenes.
int main() { return 0; }
