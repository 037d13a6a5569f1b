/* The start-up of a plain C program, that the command line's start-up is
   measured against (bench/whole_program.py). */
int main(void) { return 0; }
