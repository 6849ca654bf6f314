#!/usr/bin/env zsh -f
# zsh_complete.zsh FPATH_DIR SETUP LINE...
#
# For each LINE, prints one line: the matches, sorted and separated by
# spaces, that an interactive zsh offers when Tab is pressed at the end of
# LINE, with FPATH_DIR in front of $fpath and the command SETUP run first.
# The shell runs on a pseudo-terminal (zsh/zpty) so that its line editor
# and compinit work as for a user; compadd is wrapped to write down what
# the completion functions add.
zmodload zsh/zpty || exit 77

local dir=$1 setup=$2
shift 2
local out=${TMPDIR:-/tmp}/zarn-zsh-complete.$$

zpty zc zsh -f -i
zpty -w zc "PS1='' PROMPT='' RPROMPT=''"
zpty -w zc "fpath=(${(q)dir} \$fpath); autoload -Uz compinit; compinit -u -D"
zpty -w zc 'compadd() { local -a __m; builtin compadd -O __m "$@"; print -rl -- $__m >>$__out; }'
# Tab completes, then says it has finished; nothing may be typed ahead
# meanwhile, as zsh leaves completion early when more keys are waiting.
zpty -w zc '_tab_and_tell() { zle complete-word; print done >$__out.done; }'
zpty -w zc 'zle -N _tab_and_tell; bindkey "^I" _tab_and_tell'
zpty -w zc "$setup"

local line junk i=0
for line in "$@"; do
  (( i++ ))
  zpty -w zc "__out=${(q)out}.$i; : >\$__out"
  zpty -w -n zc "$line"$'\t'
  # However long it takes: ctest's timeout guards against a hang.
  until [[ -e $out.$i.done ]]; do
    zpty -r -t zc junk 2>/dev/null
    sleep 0.05
  done
  grep -av '^$' $out.$i | LC_ALL=C sort -u | paste -sd' '
  # Clear the line for the next one.
  zpty -w -n zc $'\C-u'
  rm -f $out.$i $out.$i.done
done
zpty -d zc
exit 0
