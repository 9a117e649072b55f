// Program entry of the client.
int main() { return 0; }
