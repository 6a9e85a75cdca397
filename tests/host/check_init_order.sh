#!/bin/sh
# Fails unless the library's start-up is the last initialiser the loader runs,
# i.e. it runs after every unit of the library has been initialised.
# usage: check_init_order.sh LIBRARY
set -eu
library=$1
set -- $(readelf -SW "$library" | sed 's/^ *\[ *[0-9]*\]//' | awk '$1 == ".init_array" {print $3, $5}')
last=$(printf '%x' $((0x$1 + 0x$2 - 8)))
target=$(readelf -rW "$library" | awk -v slot="$last" '$3 == "R_X86_64_RELATIVE" && $1 ~ ("^0*" slot "$") {print $4}')
name=$(nm "$library" | awk -v target="$target" '$1 ~ ("^0*" target "$") {print $3}' | head -n 1)
case "$name" in
  *CarregaBiblioteca*) echo "last initialiser: $name" ;;
  *) echo "last initialiser of $library is '$name', not the start-up"; exit 1 ;;
esac
