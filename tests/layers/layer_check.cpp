// Linked with one library taken whole: building it is the check.
int main() { return 0; }
