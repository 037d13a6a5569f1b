#!/usr/bin/python3
"""Writes a program's manual page and its bash completion from the program's
own --help (and each subcommand's), so that neither can fall behind the
options the program takes.

    help-pages.py PROGRAM --name NAME --version TEXT --sections FILE.roff
                  [--default-command COMMAND] --man OUT.1 --completion OUT
    help-pages.py PROGRAM --options          (prints what the parser reads)

The help is CLI11's layout: a description line, a "Usage:" line, sections
headed "Options:", "Subcommands:" and the like whose items start two spaces
in and keep their descriptions in one column, and free text (a footer)
after them. The sections file holds the hand-written parts (exit status,
files, examples) as roff, appended after the generated ones.
"""

import argparse
import gzip
import os
import re
import subprocess
import sys


def run_help(program, words):
    env = dict(os.environ)
    # Default texts follow the regional decimal separator: the page shows
    # the full stop. A Qt program draws without a display.
    env["LC_ALL"] = "C.UTF-8"
    env["QT_QPA_PLATFORM"] = "offscreen"
    done = subprocess.run([program, *words, "--help"], capture_output=True, text=True, env=env, check=True)
    return done.stdout


class Item:
    """One option or subcommand line of a help section."""

    def __init__(self, label, description):
        self.label = label
        self.description = description
        head, _, signature = label.partition(" ")
        self.names = head.split(",") if head.startswith("-") else []
        self.command = None if self.names else head
        self.signature = signature.strip()
        # "TEXT:{mm,cm}=mm", "UINT=0", "TEXT REQUIRED", "INT:NONNEGATIVE"
        self.takes_value = bool(self.signature) and not self.signature.startswith(("Needs", "Excludes"))
        choices = re.search(r"\{([^}]*)\}", self.signature)
        self.choices = choices.group(1).split(",") if choices else []
        self.choices = [c.split("->")[0] for c in self.choices]
        default = re.search(r"=(\S+)", self.signature)
        self.default = default.group(1) if default else None
        self.required = "REQUIRED" in self.signature.split()
        value = self.signature.split("=")[0].split(" ")[0] if self.takes_value else ""
        self.value = value.split(":")[0]


class Help:
    """One --help text: its description, usage, option and subcommand
    sections, and the rest as free text in its order."""

    def __init__(self, text):
        lines = text.rstrip("\n").split("\n")
        self.description = lines[0].strip()
        self.usage = ""
        sections = []  # [title, [Item], [raw lines]]
        self.footer = []
        column = self._description_column(lines)
        current = None
        for line in lines[1:]:
            if line.startswith("Usage:"):
                self.usage = line[len("Usage:"):].strip()
                current = None
            elif re.match(r"^[A-Z][A-Za-z ]*:$", line):
                current = [line[:-1], [], [line]]
                sections.append(current)
                self.footer.append(current)  # placed here if it is text after all
            elif current is not None and line.strip() and line.startswith("  ") and not line.startswith(" " * column):
                label, description = line[:column].strip(), line[column:].strip()
                if len(line) <= column or line[column - 1] != " ":
                    label, description = line.strip(), ""
                current[1].append(Item(label, description))
                current[2].append(line)
            elif current is not None and line.startswith(" " * column) and current[1]:
                # A description that goes on, or one that starts below a
                # label too long for its column.
                last = current[1][-1]
                last.description = (last.description + " " + line.strip()).strip()
                current[2].append(line)
            elif line.strip() == "":
                self.footer.append("")
                current = None
            else:
                current = None
                self.footer.append(line)
        # Options and subcommands are read; any other section (exit codes,
        # say) is text like the footer.
        self.sections = []
        footer = []
        for entry in self.footer:
            if isinstance(entry, list):
                title, items, raw = entry
                if title == "Subcommands" or (items and all(item.names for item in items)):
                    self.sections.append((title, items))
                else:
                    footer += raw
            else:
                footer.append(entry)
        while footer and footer[0] == "":
            footer.pop(0)
        while footer and footer[-1] == "":
            footer.pop()
        # Blank lines that separated the sections read above collapse.
        self.footer = [line for i, line in enumerate(footer) if line or (i > 0 and footer[i - 1])]

    @staticmethod
    def _description_column(lines):
        # "-h,--help" is in every CLI11 help; its description starts the column.
        for line in lines:
            match = re.match(r"^(  -h,--help\s+)\S", line)
            if match:
                return len(match.group(1))
        return 30

    def options(self):
        return [item for _, items in self.sections for item in items if item.names]

    def commands(self):
        return [item for title, items in self.sections if title == "Subcommands" for item in items]


def read_program(program):
    top = Help(run_help(program, []))
    commands = [(item.command, item.description, Help(run_help(program, [item.command])))
                for item in top.commands()]
    return top, commands


# --- roff ---------------------------------------------------------------

def roff_text(text):
    text = text.replace("\\", "\\e")
    # Option names and minus signs: a real hyphen-minus, not a hyphen.
    text = re.sub(r"(?<![\w])-(?=[-\w])", r"\\-", text)
    if text.startswith((".", "'")):
        text = "\\&" + text
    return text


def roff_option(item):
    # Every hyphen of an option's name is a minus sign, for copy and paste.
    names = ", ".join("\\fB" + name.replace("-", "\\-") + "\\fR" for name in item.names)
    if item.takes_value:
        if item.choices:
            names += " \\fI" + "|".join(item.choices) + "\\fR"
        else:
            names += " \\fI" + item.value + "\\fR"
    lines = [".TP", names]
    description = item.description
    if item.default is not None:
        description += " (default: %s)" % item.default
    if item.required:
        description += " (required)"
    lines.append(roff_text(description))
    return lines


def roff_block(lines):
    out = [".PP", ".nf"]
    out += [roff_text(line) if line else "" for line in lines]
    out.append(".fi")
    return out


def man_page(name, version, sections_text, top, commands, default_command):
    title = name.upper()
    page = ['.\\" Generated from "%s --help" by scripts/help-pages.py; do not edit.' % name,
            '.TH %s 1 "" "Vantrel %s" "User Commands"' % (roff_text(title), version),
            ".SH NAME",
            "%s \\- %s" % (roff_text(name), roff_text(top.description.rstrip("."))),
            ".SH SYNOPSIS"]
    if commands:
        for command, _, help_ in commands:
            usage = help_.usage.replace(name + " " + command, "").strip()
            optional = "[" + command + "]" if command == default_command else command
            page += [".B %s" % roff_text(name), "%s %s" % (roff_text(optional), roff_text(usage)), ".br"]
        alone = [option for item in top.options() for option in item.names if option.startswith("--")]
        page += [".B %s" % roff_text(name), " | ".join(roff_text(option) for option in alone)]
    else:
        page += [".B %s" % roff_text(name), roff_text(top.usage.replace(name, "", 1).strip())]
    page += [".SH DESCRIPTION", roff_text(top.description)]
    if top.footer:
        page += roff_block(top.footer)
    page += [".SH OPTIONS"]
    for item in top.options():
        page += roff_option(item)
    if commands:
        page.append(".SH COMMANDS")
    for command, _, help_ in commands:
        page += [".SS %s" % roff_text(command), roff_text(help_.description)]
        for item in help_.options():
            page += roff_option(item)
        if help_.footer:
            page += roff_block(help_.footer)
    page.append(sections_text.rstrip("\n"))
    return "\n".join(page) + "\n"


# --- bash completion ----------------------------------------------------

def completion(name, top, commands, default_command):
    function = "_" + re.sub(r"\W", "_", name)
    helps = dict((command, help_) for command, _, help_ in commands)
    helps[""] = top

    def words_of(help_):
        words = []
        for item in help_.options():
            words += sorted(item.names, key=lambda n: not n.startswith("--"))
        return words

    def value_cases(key, help_):
        cases = []
        for item in help_.options():
            if not item.takes_value:
                continue
            if item.choices:
                action = 'COMPREPLY=($(compgen -W "%s" -- "$cur"))' % " ".join(item.choices)
            elif re.search(r"(?i)\b(file|picture|csv|name)\b", item.description):
                action = 'COMPREPLY=($(compgen -f -- "$cur")); compopt -o filenames 2>/dev/null'
            else:
                action = "COMPREPLY=()"  # a number
            pattern = "|".join("%s:%s" % (key, n) for n in item.names)
            cases.append("        %s) %s; return ;;" % (pattern, action))
        return cases

    # Options without a command belong to the default command.
    top_words = words_of(top) + [command for command, _, _ in commands]
    cases = value_cases("", top)
    if default_command:
        top_words += [word for word in words_of(helps[default_command]) if word not in top_words]
        cases += value_cases("", helps[default_command])
    for command, _, help_ in commands:
        cases += value_cases(command, help_)

    lines = ["# bash completion for %s, generated from its --help by scripts/help-pages.py" % name,
             "%s() {" % function,
             '    local cur="${COMP_WORDS[COMP_CWORD]}" prev="${COMP_WORDS[COMP_CWORD-1]}"',
             '    local command="" i']
    if commands:
        lines += ["    for ((i = 1; i < COMP_CWORD; i++)); do",
                  '        case "${COMP_WORDS[i]}" in',
                  '            %s) command="${COMP_WORDS[i]}"; break ;;' % "|".join(c for c, _, _ in commands),
                  "        esac",
                  "    done"]
    lines += ['    case "$command:$prev" in'] + cases + ["    esac",
                                                          "    local words",
                                                          '    case "$command" in']
    for command, _, help_ in commands:
        lines.append('        %s) words="%s" ;;' % (command, " ".join(words_of(help_))))
    lines += ['        *) words="%s" ;;' % " ".join(top_words),
              "    esac",
              '    COMPREPLY=($(compgen -W "$words" -- "$cur"))',
              "}",
              "complete -F %s %s" % (function, name)]
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("program")
    parser.add_argument("--name")
    parser.add_argument("--version", default="")
    parser.add_argument("--sections")
    parser.add_argument("--default-command")
    parser.add_argument("--man")
    parser.add_argument("--completion")
    parser.add_argument("--options", action="store_true", help="print each command's options and exit")
    args = parser.parse_args()

    top, commands = read_program(args.program)
    if args.options:
        for command, help_ in [("", top)] + [(c, h) for c, _, h in commands]:
            for item in help_.options():
                print(command, " ".join(item.names), "|".join(item.choices), sep="\t")
        return 0
    name = args.name or os.path.basename(args.program)
    if args.man:
        with open(args.sections, encoding="utf-8") as f:
            sections_text = f.read()
        page = man_page(name, args.version, sections_text, top, commands, args.default_command).encode("utf-8")
        if args.man.endswith(".gz"):
            # As Debian compresses manual pages: best compression, no name
            # or time in the header, so that a rebuild gives the same bytes.
            with open(args.man, "wb") as raw, gzip.GzipFile("", "wb", 9, raw, mtime=0) as f:
                f.write(page)
        else:
            with open(args.man, "wb") as f:
                f.write(page)
    if args.completion:
        with open(args.completion, "w", encoding="utf-8") as f:
            f.write(completion(name, top, commands, args.default_command))
    return 0


if __name__ == "__main__":
    sys.exit(main())
