// Package models declares the records of the shop's backend: the catalogue,
// the customers with their orders, and the discount schemes. The frontend's
// tables are generated from the ui tags with vuegen.
package models

import (
	"time"

	"gorm.io/gorm"
)

// Category groups the products of the catalogue.
type Category struct {
	ID   uint   `gorm:"primaryKey" ui:"hidden"`
	Name string `gorm:"uniqueIndex;not null" ui:"label=Category"`
	Slug string `gorm:"uniqueIndex" ui:"label=Slug,readonly"`

	// Description is shown on the category's landing page.
	Description string `gorm:"size:2000" ui:"label=Description"`
}

// Product is one article for sale.
type Product struct {
	ID     uint    `gorm:"primaryKey" ui:"hidden"`
	Title  string  `gorm:"not null" ui:"label=Product"`
	SKU    string  `gorm:"uniqueIndex" ui:"label=SKU,readonly"`
	Price  float64 `ui:"label=Price"`
	Stock  int     `ui:"label=In stock"`
	Active bool    `gorm:"default:true" ui:"label=On sale"`

	CategoryID uint      `ui:"hidden"`
	Category   *Category `gorm:"foreignKey:CategoryID" ui:"label=Category,data=Category,field=[Name]"`
	Tags       []string  `gorm:"serializer:json" ui:"label=Tags"`
}

// Customer is a shopper with an account.
type Customer struct {
	gorm.Model `ui:"readonly"` // ID, CreatedAt, UpdatedAt, DeletedAt

	Name       string `gorm:"not null" ui:"label=Customer"`
	Email      string `gorm:"uniqueIndex" ui:"label=E-mail"`
	Phone      string `json:",omitempty" ui:"label=Phone"`
	Newsletter bool   `ui:"label=Newsletter"`

	// The hash stays in the backend; the form never shows it.
	PasswordHash string `json:"-" ui:"hidden,label=Password hash"`
}

// Order is a customer's purchase.
type Order struct {
	ID     uint   `gorm:"primaryKey" ui:"hidden"`
	Number string `gorm:"uniqueIndex" ui:"label=Order no.,readonly"`

	CustomerID uint        `gorm:"index" ui:"hidden,data=Customer"`
	Customer   *Customer   `ui:"label=Customer,data=Customer,field=[Name;Email]"`
	Items      []OrderItem `gorm:"foreignKey:OrderID" ui:"label=Items,data=OrderItem,field=[Title;Quantity]"`

	PlacedAt   time.Time `gorm:"autoCreateTime" ui:"label=Placed,readonly"`
	Total      float64   `ui:"label=Total,readonly"`
	Paid       bool      `ui:"label=Paid"`
	PaymentRef string    `gorm:"size:64" ui:"hidden,label=Payment reference"`
	Comment    string    `json:",omitempty" ui:"label=Comment"`
}

// OrderItem is one line of an order. Title and UnitPrice are copied from the
// product when the order is placed, so later price changes leave it alone.
type OrderItem struct {
	ID      uint `gorm:"primaryKey" ui:"hidden"`
	OrderID uint `gorm:"index" ui:"hidden"`

	Product   *Product `ui:"label=Product,data=Product,field=[Title;SKU]"`
	Title     string   `ui:"label=Item,readonly"`
	Quantity  int      `gorm:"default:1" ui:"label=Qty"`
	UnitPrice float64  `ui:"label=Unit price,readonly"`
}

// Scheme is a discount scheme: a percentage off the listed products while it
// runs, for the customers who enter one of its coupon codes.
type Scheme struct {
	ID       uint       `gorm:"primaryKey" ui:"hidden"`
	Title    string     `ui:"label=Scheme"`
	Percent  float64    `ui:"label=Discount %"`
	Products []Product  `gorm:"many2many:scheme_products" ui:"label=Products,data=Product,field=[Title]"`
	Codes    []string   `gorm:"serializer:json" ui:"label=Coupon codes"`
	Starts   time.Time  `ui:"label=Starts"`
	Ends     *time.Time `json:",omitempty" ui:"label=Ends"`
}

// Update is one entry in an order's delivery history.
type Update struct {
	ID     uint      `gorm:"primaryKey" ui:"hidden"`
	Order  *Order    `ui:"label=Order,data=Order,field=[Number]"`
	Status string    `gorm:"index" ui:"label=Status"`
	Note   string    `ui:"label=Note"`
	At     time.Time `gorm:"autoCreateTime" ui:"label=When,readonly"`
}
