// Entry point: hands over to the game's own main.
int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    return 1;  // TODO: not built yet
}
