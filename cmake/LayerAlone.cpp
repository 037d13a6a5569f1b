// Linked with every object of one layer of the core and nothing but the
// layers below it (cmake/CoreLayers.cmake): the link fails when the layer
// calls into a layer above.
int main() { return 0; }
